// The SVG module: pictures read and drawn by Qt SVG. Built as libtagsmith-svg.so, and compiled
// into tools/draw_pictures, which draws the pictures that ship drawn with what the program would
// draw them with.

#include "core/svg_module.h"

#include <QPainter>
#include <QSvgRenderer>

#include <type_traits>

namespace {

class QtSvgPicture : public SvgPicture {
  public:
    explicit QtSvgPicture(const QByteArray& svg) : renderer_(svg) {}

    bool isValid() const override { return renderer_.isValid(); }
    QSize defaultSize() const override { return renderer_.defaultSize(); }
    void render(QPainter& painter) override { renderer_.render(&painter); }

  private:
    QSvgRenderer renderer_;
};

SvgPicture* readPicture(const QByteArray& svg) {
    return new QtSvgPicture(svg);
}

} // namespace

// The module's one entry point: the program finds it by name (svgModuleEntry).
extern "C" __attribute__((visibility("default"))) const SvgModule* tagsmith_svg_module() {
    static const SvgModule module{readPicture};
    return &module;
}

// Checked against the declaration the program uses, so the two cannot drift apart.
static_assert(std::is_same_v<decltype(&tagsmith_svg_module), SvgModuleEntry>);
