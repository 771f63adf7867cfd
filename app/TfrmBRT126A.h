/*
 * Declares a read-only dialog whose caller sets xRecID and then calls ExtractData, because the
 * constructor builds the widgets but loads no data.
 */
#pragma once
// "View Day-End Log": one SysEODLog run in detail, modal.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

class TfrmBRT126A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT126A(QWidget* parent = nullptr);
    int xRecID = 0;
    QLineEdit *edRunDate, *edStartDate, *edStartTime, *edEndDate, *edEndTime, *edDTODate, *edDTOTime, *edDTOUser,
        *edDTOMacID, *edStatus;
    QCheckBox* chkMonthEnd;
    QPlainTextEdit* memLogData;
    void ExtractData();
};
