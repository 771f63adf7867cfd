/*
 * An application-wide event filter restarts a single-shot timer on keyboard and mouse input, and
 * the timeout sets locked_ and emits lock(), after which input is ignored until unlock().
 */
#include "app/TIdleLock.h"



#include <QApplication>
#include <QEvent>

TIdleLock::TIdleLock(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!enabled_ || locked_) return;
        locked_ = true;
        emit lock();
    });
    qApp->installEventFilter(this);
}

TIdleLock::~TIdleLock() {
    // qApp is null if the application object is destroyed first.
    if (qApp) qApp->removeEventFilter(this);
}

void TIdleLock::setIdleSeconds(int seconds) { setIdleMs(seconds * 1000); }

void TIdleLock::setIdleMs(int ms) {
    idleMs_ = ms;
    restart();
}

void TIdleLock::setEnabled(bool on) {
    enabled_ = on;
    restart();
}

void TIdleLock::unlock() {
    locked_ = false;
    restart();
}

// Starting a running timer begins the full interval again; an idle time of zero or less means no
// lock.
void TIdleLock::restart() {
    if (enabled_ && !locked_ && idleMs_ > 0)
        timer_.start(idleMs_);
    else
        timer_.stop();
}

bool TIdleLock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (!locked_) restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
