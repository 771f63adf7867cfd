#pragma once
// "Change Default Branch": another company or trading branch without
// leaving the program (the shared branches in TfrmCMN997A). A refused or
// failed switch leaves the session, its parameters, rights and connections
// as they were.
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QComboBox;
class QLineEdit;

class TfrmCMN997 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN997(QWidget* parent = nullptr);
    QString sCO, sBranch;
    QLineEdit *edCompany, *edBranch;
    QComboBox *cmbCompany, *cmbBranch;
    MessageStatusBar* StatusBar1;
    bool switched = false;
    void FormShow();
    void cmbCompanyChange();
    void LoadBranchCombo();
    // Chooses the combo items by their codes.
    void choose(const QString& co, const QString& branch);
    void btnSelectClick();
    void btnSHBranchClick();
    bool SwopBranch();
};
