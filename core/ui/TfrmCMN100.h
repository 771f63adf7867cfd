#pragma once
// The suite's release notes: the list of fixes and enhancements by release
// (TfrmCMN100), one note with its picture (TfrmCMN100A), the picture at full
// size (TfrmCMN100B), the release's PDF (through TfrmBRT700), and the copy
// of new notes from the suite's cloud server into the common database.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QTableWidget;
namespace Ui {
class TfrmCMN100;
class TfrmCMN100A;
class TfrmCMN100B;
}

inline constexpr const char* kCloudDatabase = "BrantelControl";

class TfrmCMN100 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN100(QWidget* parent = nullptr);
    ~TfrmCMN100() override;

    // The cloud server's settings (vcControl "CLOUDSVR"); empty without a row.
    QString sCloudConnector, sCloudHost, sCloudUser;
    bool sFilterOn = false;

    void FormShow();
    bool Get_CloudSettings();
    void BuildGrid();
    void dxViewNoteClick();
    void dxMyNotesClick();
    void dxRestoreClick();
    void dxViewPDFClick();
    // F11; false when nothing was copied (no, no cloud, or a failure).
    bool btnRefreshNotesClick();

    QTableWidget* grid() const;
    bool functionsShown() const;
    bool filtersShown() const;
    bool refreshKeyEnabled() const;
    QString customerText() const;
    int progress() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void modal(QDialog& d);
    std::unique_ptr<Ui::TfrmCMN100> ui;
    QString sCloudPassword;  // used for the connection only
    QAction* refreshKey_ = nullptr;
    int progress_ = 0;
    std::vector<QByteArray> pdfs_;  // per grid row
};

class TfrmCMN100A : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN100A(QWidget* parent = nullptr);
    ~TfrmCMN100A() override;
    QString xRecID;
    void setReleaseDate(const QString& date);
    void FormShow();
    void btnEnlargeClick();
    // What the form shows, for tests.
    QString field(const QString& name) const;
    QString moduleCode() const;
    bool pictureShown() const;
    bool enlargeShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmCMN100A> ui;
    bool shown_ = false;
};

class TfrmCMN100B : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN100B(QWidget* parent = nullptr);
    ~TfrmCMN100B() override;
    QString xRecID;
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmCMN100B> ui;
    bool shown_ = false;
};
