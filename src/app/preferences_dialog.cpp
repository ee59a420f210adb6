/*
 * A preferences dialog that binds each setting row to a control, and an optional choice button,
 * found by object name. load shows values in the bound controls, store writes the controls back
 * into Preferences, in full or only for rows with a given follows value, and putBack shows only
 * the rows marked putBackOnOpen. Control changes are passed on as edited, emitted once after each
 * bulk show.
 */
#include "app/preferences_dialog.h"

#include "core/platform.h"
#include "ui_preferences_dialog.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include <utility>

namespace {

// Filter pairs split by "|", handed to platform_.openFileName when a program is browsed for.
const QString programFilter = QStringLiteral("EXE Files|*.exe|COM Files|*.com|All Files|*.*");

} // namespace

PreferencesDialog::PreferencesDialog(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frm_Preferences>()), platform_(platform) {
    ui->setupUi(this);
    // Always set and never shown: files are read without blocking the window.
    ui->chk_Multitasking->setChecked(true);
    ui->chk_Multitasking->hide();
    // Opens on the fourth tab.
    ui->tab_Preferences->setCurrentIndex(3);
    // Fixed at the size hint, but never smaller than 376 by 128.
    setFixedSize(sizeHint().expandedTo(QSize(376, 128)));

    // OK emits confirmed rather than accepting the dialog; Cancel rejects it.
    connect(ui->Command1, &QPushButton::clicked, this, &PreferencesDialog::confirmed);
    connect(ui->Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btn_BrowseDir, &QPushButton::clicked, this,
            &PreferencesDialog::browseWorkingDirectory);
    connect(ui->Command3, &QPushButton::clicked, this,
            [this] { browseProgram(ui->txt_BrowserPath, QStringLiteral("Select Browser")); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        browseProgram(ui->txt_ExternalViewer, QStringLiteral("Select External Image Viewer"));
    });
    bindSettings();
}

void PreferencesDialog::bindSettings() {
    for (const SettingRow& row : settingRows()) {
        // Rows without a control name have nothing to bind in this dialog.
        if (row.control.isEmpty())
            continue;
        auto* control = findChild<QWidget*>(row.control);
        auto* choice = row.choice.isEmpty() ? nullptr : findChild<QAbstractButton*>(row.choice);
        // The control must exist and fit the row, and a named choice must exist; otherwise a
        // warning is logged and the setting is neither shown nor stored.
        if (!control || !row.fits(*control) || (!row.choice.isEmpty() && !choice)) {
            qWarning("The preferences dialog has no fitting control \"%s\" for the setting "
                     "\"%s/%s\".",
                     qPrintable(row.control), qPrintable(row.section), qPrintable(row.key));
            continue;
        }
        bound_.append({&row, control, choice});
        // Each control kind reports its own change signal as edited; a bound control of any other
        // kind is still shown and stored but reports no edits.
        if (auto* field = qobject_cast<QLineEdit*>(control))
            connect(field, &QLineEdit::textChanged, this, &PreferencesDialog::edited);
        else if (auto* box = qobject_cast<QAbstractButton*>(control))
            connect(box, &QAbstractButton::toggled, this, &PreferencesDialog::edited);
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            connect(spin, &QSpinBox::valueChanged, this, &PreferencesDialog::edited);
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
            connect(spin, &QDoubleSpinBox::valueChanged, this, &PreferencesDialog::edited);
        if (choice)
            connect(choice, &QAbstractButton::toggled, this, &PreferencesDialog::edited);
    }
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::load(const Preferences& values) {
    // A copy: `values` may be what follows these controls, and must not change half way.
    const Preferences shown = values;
    {
        // Reported once, when every control holds its value.
        const QSignalBlocker quiet(this);
        for (const Bound& setting : std::as_const(bound_))
            setting.row->show(shown, *setting.control, setting.choice);
    }
    emit edited();
}

void PreferencesDialog::store(Preferences& values) const {
    for (const Bound& setting : bound_)
        setting.row->take(*setting.control, setting.choice, values);
}

// Takes only the rows whose follows value equals `when`.
void PreferencesDialog::store(Preferences& values, SettingRow::Follows when) const {
    for (const Bound& setting : bound_) {
        if (setting.row->follows == when)
            setting.row->take(*setting.control, setting.choice, values);
    }
}

void PreferencesDialog::putBack(const Preferences& values) {
    const Preferences shown = values;
    {
        const QSignalBlocker quiet(this);
        for (const Bound& setting : std::as_const(bound_)) {
            // Only rows marked putBackOnOpen get their values shown again; the other controls keep
            // what they hold.
            if (setting.row->putBackOnOpen)
                setting.row->show(shown, *setting.control, setting.choice);
        }
    }
    emit edited();
}

void PreferencesDialog::browseWorkingDirectory() {
    const QString folder = platform_.existingDirectory(QStringLiteral("Select Working Directory"),
                                                       ui->txt_WorkingDir->text());
    // An empty answer means the choice was cancelled, and the field keeps its text.
    if (!folder.isEmpty())
        ui->txt_WorkingDir->setText(folder);
}

void PreferencesDialog::browseProgram(QLineEdit* field, const QString& title) {
    const QString program = platform_.openFileName(title, programFilter);
    if (!program.isEmpty())
        field->setText(program);
}
