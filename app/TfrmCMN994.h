/*
 * Lets the user pick a database display name from a grid; after the modal run the caller reads
 * xReturn, and xDBDisplayName is filled only with "OK".
 */
#pragma once
// "Swop to Another Database": another company database of the suite.
#include <QDialog>
#include <QString>

class MessageStatusBar;
class QLineEdit;
class QTableWidget;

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
