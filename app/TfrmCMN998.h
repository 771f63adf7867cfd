#pragma once
// "Swop Modules": another module of the suite, brought forward when it runs
// and started with the session's log-in otherwise.
#include <QDialog>
#include <QString>

class QTableWidget;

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
