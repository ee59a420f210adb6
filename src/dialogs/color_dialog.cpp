/*
 * Runs the colour dialog. Four mixers of three scroll bars each (red, green, blue) colour the
 * sample labels as they move, and are read back as PageColors. The constructor renames each bar
 * from "Name_i" to "Name(i)", sets it to the PageColors default and connects it to the samples.
 * mixer() later finds bars only by those new names, so renaming must come before any call to it.
 * Accept is only signalled; the caller reads colors().
 */
#include "dialogs/color_dialog.h"

#include "dialogs/color_commands.h"
#include "ui_color_dialog.h"

namespace {

const char* const mixerNames[] = {"BackRGB", "TextRGB", "LinkRGB", "VLinkRGB"};

// A sample shows its colours through its palette: Window is the background, WindowText the text.
void setColors(QLabel* sample, const QColor& background, const QColor& text) {
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    sample->setPalette(palette);
}

void setBackground(QLabel* sample, const QColor& background) {
    // Keeps the label's current text colour, so only the background changes.
    setColors(sample, background, sample->palette().color(QPalette::WindowText));
}

void setText(QLabel* sample, const QColor& text) {
    setColors(sample, sample->palette().color(QPalette::Window), text);
}

} // namespace

QColor ColorDialog::Mixer::color() const {
    return QColor(bars[0]->value(), bars[1]->value(), bars[2]->value());
}

ColorDialog::ColorDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint),
      ui(std::make_unique<Ui::ColorDialog>()) {
    ui->setupUi(this);
    const PageColors initial;
    const QColor initialColors[] = {initial.background, initial.text, initial.link,
                                    initial.visitedLink};
    for (int m = 0; m < 4; ++m) {
        for (int i = 0; i < 3; ++i) {
            // The form names bars like "BackRGB_0". After the rename to "BackRGB(0)", that new
            // name is the one mixer() looks for.
            auto* bar = findChild<QScrollBar*>(
                QStringLiteral("%1_%2").arg(QLatin1String(mixerNames[m])).arg(i));
            bar->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(mixerNames[m])).arg(i));
            const QColor& color = initialColors[m];
            // Bar 0 is red, 1 green and 2 blue, so the link mixer starts at 0, 0, 255.
            bar->setValue(i == 0 ? color.red() : i == 1 ? color.green() : color.blue());
        }
    }
    // The text sample starts in the system's text colour; the others in their own colours.
    setBackground(ui->ColorSample, initial.background);
    setColors(ui->LinkSample, initial.background, initial.link);
    setColors(ui->VLinkSample, initial.background, initial.visitedLink);

    // Mixers are captured by value in the lambdas; each holds only pointers to bars that are
    // children of this dialog.
    const Mixer back = mixer("BackRGB");
    const Mixer text = mixer("TextRGB");
    const Mixer link = mixer("LinkRGB");
    const Mixer visited = mixer("VLinkRGB");
    for (QScrollBar* bar : back.bars) {
        connect(bar, &QScrollBar::valueChanged, this, [this, back] {
            // The background mixer colours all three samples, since each shows its text on the
            // page's background.
            for (QLabel* sample : {ui->ColorSample, ui->LinkSample, ui->VLinkSample})
                setBackground(sample, back.color());
        });
    }
    for (QScrollBar* bar : text.bars)
        connect(bar, &QScrollBar::valueChanged, this,
                [this, text] { setText(ui->ColorSample, text.color()); });
    for (QScrollBar* bar : link.bars)
        connect(bar, &QScrollBar::valueChanged, this,
                [this, link] { setText(ui->LinkSample, link.color()); });
    for (QScrollBar* bar : visited.bars)
        connect(bar, &QScrollBar::valueChanged, this,
                [this, visited] { setText(ui->VLinkSample, visited.color()); });

    connect(ui->Command1, &QPushButton::clicked, this, &ColorDialog::acceptPressed);
    setCancelButton(ui->Command2);
}

ColorDialog::~ColorDialog() = default;

ColorDialog::Mixer ColorDialog::mixer(const char* name) const {
    // Value-initialised, so a bar that is not found stays null.
    Mixer found{};
    for (int i = 0; i < 3; ++i)
        found.bars[i] =
            findChild<QScrollBar*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    return found;
}

PageColors ColorDialog::colors() const {
    PageColors colors;
    colors.background = mixer("BackRGB").color();
    colors.text = mixer("TextRGB").color();
    colors.link = mixer("LinkRGB").color();
    colors.visitedLink = mixer("VLinkRGB").color();
    // The image field is taken as typed; bodyTag uses it in place of the background colour
    // whenever it is not empty.
    colors.backgroundImage = ui->txt_Background->text();
    return colors;
}
