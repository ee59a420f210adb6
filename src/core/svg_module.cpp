#include "core/svg_module.h"

namespace {

// What stands for a picture when there is no module to read it.
class NoPicture : public SvgPicture {
  public:
    bool isValid() const override { return false; }
    QSize defaultSize() const override { return {}; }
    void render(QPainter&) override {}
};

} // namespace

LoadedSvgModule loadSvgModule() {
    return loadModuleTable<SvgModule>(
        QStringLiteral(TAGSMITH_SVG_MODULE), svgModuleEntry,
        [](const SvgModule& svg) { return svg.readPicture != nullptr; },
        QStringLiteral("the module reads no pictures"));
}

std::unique_ptr<SvgPicture> readSvgPicture(const QByteArray& svg) {
    // Loaded once a run; a module that could not be loaded is looked for again at the next
    // picture, and the reason is given once.
    static const SvgModule* module = nullptr;
    static bool told = false;
    if (!module) {
        const LoadedSvgModule loaded = loadSvgModule();
        module = loaded.module;
        if (!module) {
            if (!told)
                qWarning("Pictures cannot be drawn: the SVG module could not be loaded: %s",
                         qPrintable(loaded.error));
            told = true;
            return std::make_unique<NoPicture>();
        }
    }
    return std::unique_ptr<SvgPicture>(module->readPicture(svg));
}
