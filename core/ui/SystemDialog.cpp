#include "core/ui/SystemDialog.h"

#include "core/ui/SharedLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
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

void TSystemDialog::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        formShow();
    }
    QDialog::showEvent(event);
}
