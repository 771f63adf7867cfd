/*
 * Shows the PDF bytes of gSharedStream in a multi-page view. The constructor builds the view and
 * then calls FormShow, so the stream has to be filled before the dialog is created. FormShow
 * copies the bytes into a buffer from which the document reads; the slider afterwards changes only
 * the view's zoom factor.
 */
#include "core/ui/TfrmBRT700.h"

#include "core/SessionState.h"
#include "core/StatusMessages.h"
#include "core/ui/MessageStatusBar.h"
#include "ui_TfrmBRT700.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>
#include <QShortcut>

TfrmBRT700::TfrmBRT700(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT700>()) {
    ui->setupUi(this);
    ui->StatusBar1->addPanel(QStringLiteral("BRT700"), 70);
    ui->StatusBar1->addPanel(QStringLiteral("PDF Document Viewer"), 200);
    ui->StatusBar1->addPanel(QString(), 200, true);
    document_ = new QPdfDocument(this);
    view_ = new QPdfView(ui->pnlViewer);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    ui->layViewer->addWidget(view_);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->trkZoom, &QSlider::valueChanged, this, &TfrmBRT700::trkZoomChange);
    FormShow();
}

TfrmBRT700::~TfrmBRT700() {
    // The document reads from the buffer until it is closed.
    document_->close();
}

void TfrmBRT700::FormShow() {
    // The document is closed before its buffer is deleted, or it would keep a pointer to a freed
    // device. On the first call buffer_ is null and the delete does nothing.
    document_->close();
    delete buffer_;
    buffer_ = new QBuffer(this);
    buffer_->setData(gSharedStream);
    buffer_->open(QIODevice::ReadOnly);
    sZoom = 100;
    ui->trkZoom->blockSignals(true);
    ui->trkZoom->setValue(100);
    ui->trkZoom->blockSignals(false);
    view_->setZoomFactor(1.0);
    if (gSharedStream.isEmpty()) {
        sg_SetStatusPanel(QStringLiteral("Warn"), QStringLiteral("There is no PDF Document for this Release"), ui->StatusBar1, 1);
        view_->setDocument(nullptr);
        return;
    }
    document_->load(buffer_);
    if (document_->status() != QPdfDocument::Status::Ready) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("The PDF Document cannot be read"), ui->StatusBar1, 1);
        view_->setDocument(nullptr);
        return;
    }
    view_->setDocument(document_);
}

void TfrmBRT700::trkZoomChange(int position) {
    // Only the direction counts: from 100, a move to 140 gives 1.0 * 1.25 = 1.25, and a move back
    // to 130 divides to 1.0 again.
    if (position > sZoom) {
        sZoom = position;
        view_->setZoomFactor(view_->zoomFactor() * kZoomStep);
    } else if (position < sZoom) {
        sZoom = position;
        view_->setZoomFactor(view_->zoomFactor() / kZoomStep);
    }
}

// 0 while no document is loaded, as after an empty or unreadable stream.
int TfrmBRT700::pageCount() const { return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0; }
double TfrmBRT700::zoomFactor() const { return view_->zoomFactor(); }
QString TfrmBRT700::statusText() const { return sg_StatusMessage(1).text; }
