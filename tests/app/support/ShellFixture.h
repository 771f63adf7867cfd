#pragma once
// A copy of the test run's demo databases, made once per test program, and
// a main window logged in to them from the command line as the program does
// it. Dialogs go to the recording host; modal forms go to the runner a test
// installs.
#include "app/ShellServices.h"
#include "app/StartUp.h"
#include "app/TfrmMAIN000.h"
#include "reporting/forms/ReportFormRegistry.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// The demo folder and its workstation configuration folder.
QString demoFolder();
QString demoConfigFolder();

// Rows of a statement on the company database, "a|b" per row.
QStringList companyRows(const QString& sql);
void companySQL(const QString& sql);

// A report form that records the toolbar keys it gets.
class TestReportForm : public QWidget, public ToolbarClient {
public:
    explicit TestReportForm(QString flags = QStringLiteral("YYYYNYNNNN"));
    QString toolbarFlags() const override { return flags_; }
    void toolbarKeyPress(QObject* sender, int key) override;
    QList<int> keys;
    QList<QObject*> senders;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString flags_;
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Start-up and log-in with these command-line parameters; false when the
    // start-up or the log-in did not complete.
    bool startWith(const QStringList& parameters);
    // Registers a test's own report forms once the start-up has registered
    // the program's, so that they take the codes' place.
    virtual void registerStandIns() {}
    // The dialogs recorded since the last call, one line each.
    QStringList takeDialogs();

    QTemporaryDir home;
    std::unique_ptr<TfrmMAIN000> main;
    bool ctrl = false;
};

}  // namespace shelltest
