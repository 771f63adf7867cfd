#pragma once
// "Query Builder : Report Writer": the stored queries the user's report
// access levels allow, with their upkeep (access SYS 51) through the editor
// TfrmUTL971 and their run (access SYS 52) in a new TfrmUTL990.
#include "reporting/forms/ReportFormRegistry.h"

#include <QString>
#include <QWidget>

class BrtGrid;
class QPlainTextEdit;
class QPushButton;

class TfrmUTL970 : public QWidget, public ToolbarClient {
    Q_OBJECT
public:
    explicit TfrmUTL970(QWidget* parent = nullptr);

    QString sAccessLevel;

    void FormShow();
    // False after "970-001" (the window then closes).
    bool BuildGrid(const QString& errorNo = QStringLiteral("970-001"), const QString& routine = QStringLiteral("FormShow"));
    // 1 add, 2 update, 3 delete of the current row.
    void ShowDetailForm(int function);
    // Opens the run window of the current query; false when there is none.
    bool ExecuteQuery();
    bool MayMaintain() const { return maintain_; }
    bool MayRun() const { return run_; }

    BrtGrid& Grid() const { return *grid_; }
    QPlainTextEdit& Notes() const { return *notes_; }

    QString toolbarFlags() const override { return QStringLiteral("YYYYNYNNNN"); }
    void toolbarKeyPress(QObject* sender, int key) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int currentRecID() const;
    void positionOn(int recID);

    BrtGrid* grid_;
    QPlainTextEdit* notes_;
    QPushButton *btnAdd_, *btnUpdate_, *btnDelete_, *btnExecute_;
    bool maintain_ = false, run_ = false, shown_ = false;
};
