#pragma once
// Moving the user without leaving the program: another company database
// (TfrmCMN994), another company or trading branch (TfrmCMN997 with the
// shared-branches viewer TfrmCMN997A) and another module of the suite
// (TfrmCMN998). A refused or failed switch leaves the session, its
// parameters, rights and connections as they were.
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QComboBox;
class QLineEdit;
class QTableWidget;

// "Swop to Another Database"
class TfrmCMN994 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN994(QWidget* parent = nullptr);
    QString xReturn, xDBDisplayName;
    QTableWidget* grdDatabases;
    QLineEdit* edSearch;
    MessageStatusBar* StatusBar1;
    void FormShow();
    bool Load_DatabaseCombo();
    void btnSelectClick();
    void btnCancelClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "Change Default Branch"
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

// "Shard Branches "
class TfrmCMN997A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN997A(QWidget* parent = nullptr);
    QLineEdit *edCompany, *edBranch, *edSHSTK, *edSHCRD, *edSHDEB, *edSHGLG, *edSHPUR, *edSHVIP;
    // False when the viewer closes at once.
    bool FormShow();
};

// "Swop Modules"
class TfrmCMN998 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN998(QWidget* parent = nullptr);
    QTableWidget* grdModules;
    void FormShow();
    void BuildGrid();
    QString GetExeDesc(const QString& modCode);
    void LaunchModule(int row);
};
