#pragma once

#include "core/program_modules.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;

// A picture read from SVG text, as the SVG module reads it. Every call goes through this table
// of virtual functions, so the program that holds one never links Qt SVG.
class SvgPicture {
  public:
    virtual ~SvgPicture() = default;
    // False when the text is no picture that can be drawn.
    virtual bool isValid() const = 0;
    // The picture's own size; empty where it has none.
    virtual QSize defaultSize() const = 0;
    // Draws the picture filling the painter's device.
    virtual void render(QPainter& painter) = 0;
};

// What the SVG module (core/svg/, a shared library of its own, the only code of the program that
// uses Qt SVG) offers. It is loaded when a picture is first drawn from SVG: the buttons' pictures
// in the usual palette and the window's picture at the sizes window systems ask for are drawn at
// build time, so a start neither loads nor binds Qt SVG.
struct SvgModule {
    SvgPicture* (*readPicture)(const QByteArray& svg) = nullptr;
};

// The entry point's type and its name in the module.
using SvgModuleEntry = ModuleTableEntry<SvgModule>;
inline constexpr char svgModuleEntry[] = "tagsmith_svg_module";

using LoadedSvgModule = LoadedModule<SvgModule>;

// Loads the SVG module from the program's module folders (core/program_modules.h).
LoadedSvgModule loadSvgModule();

// `svg` read by the SVG module, loaded from the program's module folders on the first call.
// When the module cannot be loaded, a picture that is not valid, and a warning that says which
// file and why, given once a run.
std::unique_ptr<SvgPicture> readSvgPicture(const QByteArray& svg);
