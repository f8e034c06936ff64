#pragma once
// The live scene: its objects in creation order, its templates, creation and removal.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Panels.h"

namespace engine {

class Engine;

// A name or path that matches no live object, or more than one.
class LookupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Scene {
  public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // A new object. Its components wake (Awake) when the scene build ends, or at the next
    // frame for objects made while the scene runs; templates copied by Instantiate wake at once.
    GameObject& Create(std::string name, GameObject* parent = nullptr);
    // A template: an object tree that is never updated nor drawn, only copied.
    GameObject& CreateTemplate(std::string name);
    GameObject& CreateTemplateChild(GameObject& parent, std::string name);
    // Copies a template at a world position and rotation (Euler degrees), under `parent`.
    GameObject& Instantiate(const GameObject& tmpl, Vec3 position, Vec3 euler,
                            GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& tmpl, GameObject* parent = nullptr);

    // Removes at the end of this frame, or at the first frame end `delay` game seconds from now.
    void Remove(GameObject& obj, float delay = 0);
    // Keeps a top-level object across scene loads.
    void Keep(GameObject& root);

    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* o : objects_)
            if (!o->removed_)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* o : objects_)
            if (!o->removed_)
                if (auto* t = o->GetComponent<T>()) out.push_back(t);
        return out;
    }
    GameObject* FindByName(const std::string& name) const;
    // A live object by its scene-unique name, or by a path of names ("MissionsWindow/
    // MissionPanel1/ClaimBut") where each name after the first is looked for among the
    // descendants of the one before. Throws LookupError naming both objects when a name
    // matches two, and naming the path when it matches none.
    GameObject& Lookup(std::string_view path) const;
    // The same, but null when nothing matches (an ambiguous path still throws).
    GameObject* TryLookup(std::string_view path) const;
    // "Canvas/MissionsWindow/MissionsBackground": the names from the top object down.
    static std::string PathOf(const GameObject& o);
    // Every live object, in creation order (parents before their children).
    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // Engine side.
    void AwakePending();
    void FlushRemovals(double now);
    void Clear();  // drops every object that is not kept, and every template
    // Which of the scene's panels are open.
    Panels& panels() { return panels_; }
    const Panels& panels() const { return panels_; }
    void SetName(std::string n) { name_ = std::move(n); }
    bool building = false;
    long revision() const { return revision_; }  // bumps whenever an object is made or removed
    // Bumps whenever an object is shown or hidden or changes parent: what activeInHierarchy
    // answered before holds while it stays.
    long shownRevision() const { return shownRevision_; }

  private:
    friend class GameObject;
    GameObject& Adopt(std::unique_ptr<GameObject> obj, GameObject* parent);
    void Register(GameObject& obj);
    void Unregister(GameObject& obj);
    std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map);
    void Wake(GameObject& obj);  // the object's components that have not woken yet
    void AwakeTree(GameObject& obj);
    void Destroy(GameObject& obj);
    void DropBlankRemovals();  // the entries Destroy blanked

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<GameObject*> objects_;
    struct PendingRemoval {
        GameObject* obj;
        double at;
    };
    std::vector<PendingRemoval> removals_;
    long nextSerial_ = 1;
    long revision_ = 0;
    long shownRevision_ = 0;
    Panels panels_;
    bool awakePending_ = false;  // an object or component was made since the last wake-up
};

}  // namespace engine
