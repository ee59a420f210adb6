#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringView>

class ColorDialog;

// The colours of a page as its BODY tag carries them.
struct PageColors {
    QColor background{0, 0, 0};
    QColor text{0, 0, 0};
    QColor link{0, 0, 255};
    QColor visitedLink{255, 0, 255};
    QString backgroundImage; // when not empty it stands in place of the background colour
};

// A colour as markup writes it: "#" and red, green, blue as two upper-case hex digits each.
QString colorValue(const QColor& color);

// The BODY tag that carries `colors`.
QString bodyTag(const PageColors& colors);

// The first BODY tag of a text, replaced whole, or why it cannot be.
struct BodyRewrite {
    TextEdit edit;
    QString fault; // empty when `edit` holds the rewrite
};
inline constexpr char noBodyTag[] = "No existing <BODY> tag; cannot assign colors";
inline constexpr char openBodyTag[] = "<BODY> tag is open; cannot assign colors";

// The tag runs from the first "<body" (any letter case) through the next ">"; every attribute it
// had goes. The caret goes to the start of the text.
BodyRewrite bodyTagEdit(QStringView text, const QString& tag);

// The colour button with its dialog.
class ColorCommands : public QObject {
    Q_OBJECT
  public:
    explicit ColorCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showColorDialog();

  private:
    void acceptColors(ColorDialog& dialog);

    CommandContext context_;
    dialogs::Lazy<ColorDialog> color_;
};
