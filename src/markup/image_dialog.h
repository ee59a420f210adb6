#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ImageDialog;
}

// frm_Image: asks for an image source and an optional alignment. OK is enabled while the box
// holds text; Enter in the box acts as OK, Esc as Cancel.
class ImageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ImageDialog(QWidget* parent);
    ~ImageDialog() override;

    QString resource() const;
    // "left", "center", "right", or empty when no option is on.
    QString alignment() const;

  signals:
    void okPressed();
    void cancelPressed();

  public slots:
    void reject() override;

  private:
    std::unique_ptr<Ui::ImageDialog> ui;
};
