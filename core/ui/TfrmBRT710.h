#pragma once
// "System Parameters and Access Codes": the technical reference notes that
// the common database holds for one form (vcHelpHdr, vcHelpDetl), with the
// user's own value of every access right and parameter the form depends on,
// and its shortcut keys.
#include <QDialog>
#include <memory>

class QTableWidget;
class TGridSearchBar;
namespace Ui {
class TfrmBRT710;
}

inline constexpr const char* kNoHelpNotes = "** There are NO Technical Reference Notes for this Form **";

class TfrmBRT710 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT710(QWidget* parent = nullptr);
    ~TfrmBRT710() override;

    QString xFormCode;
    int sAccessCnt = 0, sParamCnt = 0, sKeysCnt = 0;

    // Shown: the form code, the first page, then the notes.
    void FormShow();
    void ExtractData();
    // Ctrl+S: the active page's search bar appears (focus in it) or goes.
    void btnSearchClick();
    // Esc: a visible search bar goes first; otherwise the window closes.
    void btnCloseClick();

    QTableWidget* grid(int page) const;  // 0 access, 1 parameters, 2 shortcut keys
    TGridSearchBar* searchBar(int page) const;
    int currentPage() const;
    bool pagesShown() const;
    QString description() const;
    QString notes() const;
    bool searchAvailable() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void addLine(int page, const QStringList& cells);
    std::unique_ptr<Ui::TfrmBRT710> ui;
    TGridSearchBar* search_[3] = {};
    QAction* searchKey_ = nullptr;
    bool shown_ = false;
};

// Shows the notes of one form modally.
void sfbrt_ShowFormHelp(const QString& formCode);
