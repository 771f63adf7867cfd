#pragma once
// "View PDF Document": the PDF held in gSharedStream, with a zoom slider
// that zooms one step per move whatever the distance moved.
#include <QDialog>
#include <memory>

class QBuffer;
class QPdfDocument;
class QPdfView;
namespace Ui {
class TfrmBRT700;
}

class TfrmBRT700 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT700(QWidget* parent = nullptr);
    ~TfrmBRT700() override;

    // Loads the PDF from gSharedStream; the zoom starts at 100. An empty or
    // unreadable stream shows a blank page and says so in the status bar.
    void FormShow();
    void trkZoomChange(int position);

    int pageCount() const;
    double zoomFactor() const;
    QString statusText() const;
    static constexpr double kZoomStep = 1.25;

private:
    std::unique_ptr<Ui::TfrmBRT700> ui;
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    QBuffer* buffer_ = nullptr;
    int sZoom = 100;
};
