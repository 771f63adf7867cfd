#pragma once
// "Open Forms": the windows of the open-forms list, in order of opening; the
// choice is the window number (its Hint).
#include <QDialog>

class QTableWidget;
namespace Ui {
class TfrmCMN009;
}

class TfrmCMN009 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN009(QWidget* parent = nullptr);
    ~TfrmCMN009() override;
    QString xFormNo;
    QTableWidget* grdMain;
    void FormShow();
    void dxSelectClick();
    void dxExitClick();

private:
    Ui::TfrmCMN009* ui;
};
