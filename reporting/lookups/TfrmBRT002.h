#pragma once
// "Select a Debtor": the modal debtor pick list over the debtor master of
// the debtor-share branch, with account, name, generic-name and CRM-number
// searches. Without a search the list holds the first 500 debtors by name.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QTableWidget;
class QLineEdit;
namespace Ui {
class TfrmBRT002;
}

class TfrmBRT002 : public QDialog {
    Q_OBJECT
public:
    // The search keys, with the labels their panel shows.
    enum class SearchKey { Account, Name, NameGeneric, CRM };
    static QString SearchLabel(SearchKey key);
    static constexpr int kFirstListCap = 500;

    explicit TfrmBRT002(QWidget* parent = nullptr);
    ~TfrmBRT002() override;

    // In: start text (account or name beginning with it).
    QString xStartSearch;
    // Out: the chosen debtor; account and name empty when none was chosen.
    QString xAccount, xName, xDefBranch;

    void FormShow();
    // F2 to F5: the search panel for the key, its edit focused.
    void ShowSearch(SearchKey key);
    // Runs the search typed into the panel (Search, leaving the edit).
    void btnSearchClick();
    // F11: every debtor, no cap.
    void dxShowAllClick();
    // Enter, double click, "Select Debtor".
    void dxSelectClick();
    // Esc, "Exit": hides a shown search panel, else closes without a choice.
    void dxExitClick();
    // Ctrl+R: hides a shown search panel, else as Exit.
    void dxRestoreClick();

    QTableWidget* Grid() const;
    QLineEdit* SearchEdit() const;
    bool SearchShown() const;
    QString StatusText() const;  // status panel 2

    static QString StatusName(const QString& status);

    // Shows the dialog modally (tests work it instead).

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Enter in the search edit runs the search instead of choosing a row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the grid for a condition (" AND ..." or empty: the first 500);
    // raises LookupError with the list's message when the read fails.
    void BuildGrid(const QString& condition);
    // BuildGrid with a failure shown in the error dialog.
    bool BuildGridShown(const QString& condition, const char* errorNo, const char* firstLine, const char* routine);
    // BuildGrid with a failure shown in a plain error box.
    void BuildGridOrSay(const QString& condition);

    std::unique_ptr<Ui::TfrmBRT002> ui_;
    SearchKey key_ = SearchKey::Account;
    QString sSearchStatus;
    bool shown_ = false;
};
