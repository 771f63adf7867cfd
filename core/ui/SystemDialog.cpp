#include "core/ui/SystemDialog.h"

#include "core/ui/SharedLook.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

TSystemDialog::TSystemDialog(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TSystemDialog::startAutoClose(int ms) {
    if (ms <= 0) return;
    if (!autoClose_) {
        autoClose_ = new QTimer(this);
        autoClose_->setSingleShot(true);
        connect(autoClose_, &QTimer::timeout, this, &QDialog::accept);
    }
    autoClose_->start(ms);
}

void TSystemDialog::centreOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    move(avail.left() + (avail.width() - width()) / 2, avail.top() + (avail.height() - height()) / 2);
}

QString TSystemDialog::displayText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void TSystemDialog::setBoxText(QTextEdit* box, const QString& text, bool centred) {
    box->setPlainText(displayText(text));
    if (centred) {
        QTextCursor c(box->document());
        c.select(QTextCursor::Document);
        QTextBlockFormat f;
        f.setAlignment(Qt::AlignHCenter);
        c.mergeBlockFormat(f);
    }
}

void TSystemDialog::setPicture(QLabel* label, int mainImageIndex) {
    label->setPixmap(sData().dialogPicture(mainImageIndex));
}

void TSystemDialog::keyPressEvent(QKeyEvent* event) {
    if (closeOnEnter_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSystemDialog::fitBoxes() {
    // The dialog keeps its width; it grows in height until every box shows
    // its whole text, as far as two thirds of the screen (beyond that the
    // box scrolls).
    if (layout()) layout()->activate();
    int extra = 0;
    for (QTextEdit* box : findChildren<QTextEdit*>()) {
        if (!box->isVisibleTo(this)) continue;
        QTextDocument* doc = box->document();
        doc->setTextWidth(box->viewport()->width());
        const int needed = int(std::ceil(doc->size().height()));
        extra += std::max(0, needed - box->viewport()->height());
    }
    if (extra <= 0) return;
    int limit = 0;
    if (QScreen* screen = QGuiApplication::primaryScreen()) limit = screen->availableGeometry().height() * 2 / 3;
    const int height = limit > 0 ? std::min(this->height() + extra, std::max(limit, this->height())) : this->height() + extra;
    const int grown = height - this->height();
    if (minimumWidth() == maximumWidth())
        setFixedSize(width(), height);
    else
        resize(width(), height);
    // Where it was placed, it stays centred.
    move(x(), y() - grown / 2);
}

void TSystemDialog::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        formShow();
        fitBoxes();
    }
    QDialog::showEvent(event);
}
