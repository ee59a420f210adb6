#pragma once

#include "urls/url_file.h"

#include <QDialog>

#include <memory>

namespace Ui {
class UrlBuilderDialog;
}

// The URL Builder: one URL and its alias, typed for a new entry or to change the selected one.
// It is only ever hidden, so its fields and its mode stay for the run.
class UrlBuilderDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { Add, Edit };

    explicit UrlBuilderDialog(QWidget* parent);
    ~UrlBuilderDialog() override;

    Mode mode() const;
    void setMode(Mode mode);
    UrlEntry entry() const;
    void setEntry(const UrlEntry& entry);

  signals:
    void okPressed();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::UrlBuilderDialog> ui;
};
