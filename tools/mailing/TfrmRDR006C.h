#pragma once
// "Debtor Transaction Statements Email Progress": the statement mailing run
// (printing/StatementMailingRun.h) over the contacts the mailing form
// selected, one grid row per contact with its status, the sender and the
// blind-copy addresses; the run starts one second after the window shows.
// Opened by the mailing form through the return area: gRetInteger01/02 the
// period range, 03 the pause count; gRetText02/03 the period dates, 04 the
// blind copies, 05 the message, 06..10 the ignore-negative, ignore-zero,
// no-mail, mail-client and SMS ticks, 12 the attachments tick, 13 the
// method, 14 the mailing table, 15 the documents' date range ("from - to").
#include "printing/StatementMailingRun.h"

#include <QWidget>
#include <memory>

class MessageStatusBar;
class NavBar;
class QLineEdit;
class QTableWidget;
class QTimer;

class TfrmRDR006C : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRDR006C(QWidget* parent = nullptr);
    ~TfrmRDR006C() override;

    void FormShow();
    // The timer's tick: the run over every row.
    bool RunMailing();
    // "Re-send Failed Mail" (F5): the rows not done and the failed ones.
    bool ResendFailed();
    bool ResendOffered() const;

    StatementMailingRun& Run() { return *run_; }
    QTableWidget& Grid() const { return *grid_; }
    MessageStatusBar& StatusBar() const { return *status_; }
    QString Cell(int row, int column) const;
    QSize sizeHint() const override { return QSize(1100, 600); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void showRow(int row);
    std::unique_ptr<StatementMailingRun> run_;
    QTableWidget* grid_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    NavBar* nav_ = nullptr;
    QLineEdit* edFromAddress_ = nullptr;
    QLineEdit* edMailCC_ = nullptr;
    QTimer* timer_ = nullptr;
    bool shown_ = false;
};
