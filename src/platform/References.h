#pragma once
// Points a copied component's references into its own copy: a component made from a template
// that points at objects or components of that template must point at the copy's, not the
// template's. A component lists its reference fields in VisitReferences; the engine does the rest.
#include <array>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace engine {

class References {
  public:
    explicit References(const CloneMap& map) : map_(map) {}

    void operator()(GameObject*& o) const { o = Mapped(o); }
    void operator()(const GameObject*& o) const { o = Mapped(o); }
    template <class T, std::enable_if_t<std::is_base_of_v<Component, T>, int> = 0>
    void operator()(T*& c) const {
        c = Mapped(c);
    }
    template <class T, size_t N>
    void operator()(std::array<T*, N>& refs) const {
        for (T*& r : refs) (*this)(r);
    }
    template <class T>
    void operator()(std::vector<T*>& refs) const {
        for (T*& r : refs) (*this)(r);
    }

  private:
    template <class O>
    O* Mapped(O* o) const {
        if (!o) return o;
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }
    // The component at the same place on the copied object, of the same kind.
    template <class T>
    T* Mapped(T* c) const requires std::is_base_of_v<Component, std::remove_const_t<T>> {
        if (!c) return c;
        const GameObject& owner = c->gameObject();
        auto it = map_.find(&owner);
        if (it == map_.end()) return c;
        const auto& mine = owner.components();
        const auto& theirs = it->second->components();
        for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
            if (mine[i].get() == c) return dynamic_cast<T*>(theirs[i].get());
        return nullptr;
    }

    const CloneMap& map_;
};

}  // namespace engine
