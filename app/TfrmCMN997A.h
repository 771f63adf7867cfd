#pragma once
// "Shard Branches ": the branches the current branch shares per ledger.
#include <QDialog>

class QLineEdit;

class TfrmCMN997A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN997A(QWidget* parent = nullptr);
    QLineEdit *edCompany, *edBranch, *edSHSTK, *edSHCRD, *edSHDEB, *edSHGLG, *edSHPUR, *edSHVIP;
    // False when the viewer closes at once.
    bool FormShow();
};
