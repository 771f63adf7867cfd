#pragma once
// The password log-in form; its OK sequence is TLogInSequence
// (app/SysLogInForms.h).
#include "app/SysLogInForms.h"

#include <QDialog>
#include <QString>

namespace Ui {
class TfrmCMN999;
}

class TfrmCMN999 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999(QWidget* parent = nullptr);
    ~TfrmCMN999() override;
    QString xReturn, sDBDisplayName, sLastLogIn;
    Ui::TfrmCMN999* ui;
    TLogInSequence sequence;

    void FormShow();
    bool LoadSettings();
    void LoadLogInImages();
    void btnOKClick();
    void btnCancelClick();
    void acSelectDBExecute();
    QString panelMessage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusField(TLogInSequence::Focus f);
};
