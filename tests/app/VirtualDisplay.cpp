#include "app/VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

namespace app_tests {

namespace {

// How long the server may take to come up before the test gives up on it; no healthy start
// comes near it.
constexpr int kStartSafetyMs = 30'000;

// The X client library is opened at run time: the tests need nothing else of it, and the
// build links no X library of its own.
struct XLib {
    void* handle = nullptr;
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XFetchName) fetchName = nullptr;
    decltype(&XSendEvent) sendEvent = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XGetImage) getImage = nullptr;
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;

    XLib() {
        handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        Bind(openDisplay, "XOpenDisplay");
        Bind(closeDisplay, "XCloseDisplay");
        Bind(internAtom, "XInternAtom");
        Bind(queryTree, "XQueryTree");
        Bind(fetchName, "XFetchName");
        Bind(sendEvent, "XSendEvent");
        Bind(flush, "XFlush");
        Bind(free, "XFree");
        Bind(getImage, "XGetImage");
        Bind(getWindowAttributes, "XGetWindowAttributes");
    }
    ~XLib() {
        if (handle) dlclose(handle);
    }
    bool ok() const {
        return openDisplay && closeDisplay && internAtom && queryTree && fetchName && sendEvent &&
               flush && free && getImage && getWindowAttributes;
    }

  private:
    template <class F>
    void Bind(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(handle, name));
    }
};

}  // namespace

std::string VirtualDisplay::XvfbPath() {
    const char* path = getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::filesystem::path p = std::filesystem::path(dir.empty() ? "." : dir) / "Xvfb";
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return "";
}

VirtualDisplay::VirtualDisplay() {
    std::string xvfb = XvfbPath();
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed";
        return;
    }
    // A server left to pick the lowest free number takes one another test's server has just
    // given up, and that server's late clean-up can remove the new one's socket: start from a
    // number spread by the process id instead, and take the next one while a number is busy.
    const int first = 100 + static_cast<int>(getpid() % 5000) * 3;
    for (int n = first; n < first + 30 && name_.empty(); ++n) {
        error_.clear();
        Start(xvfb, n);
    }
}

void VirtualDisplay::Start(const std::string& xvfb, int number) {
    // The server writes its number down once it is ready to take clients.
    int ready[2];
    if (pipe(ready) != 0) {
        error_ = "pipe failed";
        return;
    }
    std::string fd = std::to_string(ready[1]);  // made before the fork: the child only execs
    std::string display = ":";  // appended, not ":" + ...: g++ 12 warns wrongly on that
    display += std::to_string(number);
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execl(xvfb.c_str(), "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
              "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    if (pid_ < 0) {
        close(ready[0]);
        error_ = "fork failed";
        return;
    }
    std::string written;
    pollfd wait{ready[0], POLLIN, 0};
    while (poll(&wait, 1, kStartSafetyMs) > 0) {
        char c;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        written += c;
    }
    close(ready[0]);
    if (written.empty()) {
        // That number was taken: this server has given up, or is told to.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        error_ = "Xvfb did not start";
        return;
    }
    name_ = ":" + written;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

namespace {

// The top-level window titled `title`, or 0.
Window FindWindow(XLib& x, Display* display, const std::string& title) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window target = 0;
    if (x.queryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !target; ++i) {
            char* name = nullptr;
            if (x.fetchName(display, children[i], &name) && name) {
                if (title == name) target = children[i];
                x.free(name);
            }
        }
        if (children) x.free(children);
    }
    return target;
}

}  // namespace

VirtualDisplay::Picture VirtualDisplay::WindowPicture(const std::string& title) {
    static XLib x;
    Picture picture;
    if (!ok() || !x.ok()) return picture;
    Display* display = x.openDisplay(name_.c_str());
    if (!display) return picture;
    XWindowAttributes a{};
    if (Window target = FindWindow(x, display, title);
        target && x.getWindowAttributes(display, target, &a) && a.map_state == IsViewable) {
        if (XImage* image = x.getImage(display, target, 0, 0, static_cast<unsigned>(a.width),
                                       static_cast<unsigned>(a.height), AllPlanes, ZPixmap)) {
            picture.width = a.width;
            picture.height = a.height;
            picture.rgb.reserve(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
            for (int y = 0; y < a.height; ++y)
                for (int px = 0; px < a.width; ++px)
                    picture.rgb.push_back(
                        static_cast<uint32_t>(image->f.get_pixel(image, px, y) & 0xFFFFFF));
            image->f.destroy_image(image);
        }
    }
    x.closeDisplay(display);
    return picture;
}

bool VirtualDisplay::CloseWindow(const std::string& title) {
    static XLib x;
    if (!ok() || !x.ok()) return false;
    Display* display = x.openDisplay(name_.c_str());
    if (!display) return false;
    const Window target = FindWindow(x, display, title);
    if (target) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = x.internAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(x.internAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        x.sendEvent(display, target, False, NoEventMask, &e);
        x.flush(display);
    }
    x.closeDisplay(display);
    return target != 0;
}

}  // namespace app_tests
