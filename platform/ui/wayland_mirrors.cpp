// Top-level windows shown over the layer-shell saver: Qt draws them off the screen, and what
// it draws is copied to a part of the saver's surface of each, again whenever it paints them.
// A part rather than a layer surface of its own: the compositor keeps the saver's surface
// above any surface made after it on the same layer, and a part goes with its lock surface.
#include "platform/ui/wayland_mirrors.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/ui/objects.h"
#include "platform/ui/wayland_input.h"
#include "platform/ui/wayland_surfaces.h"

namespace platform::detail {
namespace {

struct Mirror {
    std::unique_ptr<ShownSurface> surface;
    QImage image;
    bool copyAsked = false;
};

class Mirrors : public QObject {
  public:
    Mirrors(WaylandDisplay& compositor, QWidget* saver, ShownSurface& below)
        : compositor_(compositor), saver_(saver), below_(below) {
        QApplication::instance()->installEventFilter(this);
    }
    ~Mirrors() override {
        for (auto& [widget, mirror] : mirrors_)
            RouteSurfaceInput(mirror.surface->Surface(), nullptr);
    }
    Mirrors(const Mirrors&) = delete;
    Mirrors& operator=(const Mirrors&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (copying_ || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (window == saver_) return false;
        switch (event->type()) {
            case QEvent::Show:
                if (widget == window) Add(window);
                break;
            case QEvent::Hide:
            case QEvent::Destroy:
                if (widget == window) Remove(window);
                break;
            case QEvent::Paint:
            case QEvent::Resize:
                AskCopy(window);
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void Add(QWidget* window) {
        Mirror& mirror = mirrors_[window];
        mirror.surface = std::make_unique<ShownSurface>(compositor_, below_, window->size());
        RouteSurfaceInput(mirror.surface->Surface(), window);
        AskCopy(window);
    }

    void Remove(QWidget* window) {
        const auto found = mirrors_.find(window);
        if (found == mirrors_.end()) return;
        RouteSurfaceInput(found->second.surface->Surface(), nullptr);
        mirrors_.erase(found);
    }

    // Copies once Qt has finished the paint under way, however many widgets it paints.
    void AskCopy(QWidget* window) {
        const auto found = mirrors_.find(window);
        if (found == mirrors_.end() || found->second.copyAsked) return;
        found->second.copyAsked = true;
        QPointer<QWidget> guarded(window);
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded) Copy(guarded);
        });
    }

    void Copy(QWidget* window) {
        const auto found = mirrors_.find(window);
        if (found == mirrors_.end()) return;
        Mirror& mirror = found->second;
        mirror.copyAsked = false;
        ShownSurface& surface = *mirror.surface;
        if (window->size() != surface.Size()) surface.Ask(window->size());
        copying_ = true;
        const QImage drawn = window->grab().toImage();
        copying_ = false;
        mirror.image = QImage(surface.Size(), QImage::Format_RGB32);
        mirror.image.fill(Qt::black);
        QPainter(&mirror.image).drawImage(0, 0, drawn);
        surface.Present(mirror.image, QRect(QPoint(), mirror.image.size()));
    }

    WaylandDisplay& compositor_;
    QPointer<QWidget> saver_;
    ShownSurface& below_;
    std::map<QWidget*, Mirror> mirrors_;
    bool copying_ = false;  // a grab paints too, which needs no copy of its own
};

std::unique_ptr<Mirrors> mirrors;

}  // namespace

void MirrorDialogsAbove(WaylandDisplay& compositor, HWND saver, ShownSurface* below) {
    mirrors.reset();
    const WindowData* data = Find(saver);
    if (data == nullptr || below == nullptr) return;
    mirrors = std::make_unique<Mirrors>(compositor, data->widget.data(), *below);
}

}  // namespace platform::detail
