/*
 * Keeps the tooltips of attached controls on one shared duration and shows a single reusable
 * balloon label above a control or the pointer. ShowBalloon places the label, records the control
 * it points at and puts an event filter on the application. That filter reads the recorded control
 * to decide which events end the balloon, and hiding it takes the filter off again.
 */
#include "program/window/tip_component.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "platform/window/input.h"

// The label has no parent widget to delete it, so it is deleted here; the filter comes off while
// qApp may still hold it.
TipComponent::~TipComponent() {
    hideBalloon();
    delete balloon_.data();
}

void TipComponent::AttachTip(QWidget* control, const QString& text) {
    if (!control) return;
    if (!text.isEmpty()) control->setToolTip(text);
    control->setToolTipDuration(timing_);
    attached_.emplace_back(control);
}

void TipComponent::SetTipTiming(int milliseconds) {
    timing_ = milliseconds;
    for (const QPointer<QWidget>& control : attached_)
        if (control) control->setToolTipDuration(timing_);
}

void TipComponent::ShowBalloon(QWidget* control, const QString& text, const QString& title) {
    // Tested before the control, so empty texts remove the balloon even with a null control.
    if (text.isEmpty() && title.isEmpty()) {
        hideBalloon();
        return;
    }
    if (!control) return;
    if (!balloon_) {
        balloon_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        balloon_->setTextFormat(Qt::RichText);
        balloon_->setWordWrap(true);
        balloon_->setMaximumWidth(360);
        balloon_->setStyleSheet(QStringLiteral(
            "QLabel { background: #ffffe1; border: 1px solid #767676; border-radius: 6px; padding: 6px; }"));
    }
    // Escaping keeps a typed < or & from being read as markup in the rich text label.
    balloon_->setText(QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped()));
    balloon_->adjustSize();
    // Points at the pointer while it rests on the control (the word it names),
    // else at the control's upper middle; the balloon stands above that point.
    const plat::Point at = plat::cursorPos();
    const QPoint pointer(at.x, at.y);
    const QPoint anchor = control->rect().contains(control->mapFromGlobal(pointer))
                              ? pointer - QPoint(0, 8)
                              : control->mapToGlobal(QPoint(control->width() / 2, 0));
    // With the pointer at (500, 300) on the control and a 200 by 60 balloon, the anchor is (500,
    // 292) and the balloon goes to (400, 232).
    balloon_->move(anchor.x() - balloon_->width() / 2, std::max(0, anchor.y() - balloon_->height()));
    balloon_->show();
    pointedAt_ = control;
    if (!closer_) closer_ = std::make_unique<Closer>(*this);
    // Installing the same filter again only moves it to the front, so repeated balloons don't
    // stack it.
    qApp->installEventFilter(closer_.get());
}

void TipComponent::hideBalloon() {
    if (balloon_) balloon_->hide();
    // Left standing, the balloon would cover the text through typing and
    // menus, over other windows and dialogs.
    if (closer_ && qApp) qApp->removeEventFilter(closer_.get());
}

bool TipComponent::Closer::eventFilter(QObject* watched, QEvent* event) {
    QWidget* control = tips_.pointedAt_;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ApplicationDeactivate:
            tips_.hideBalloon();
            break;
        case QEvent::Leave:
            // The filter sees events of every object, so only the pointed-at control's own Leave
            // counts.
            if (watched == control) tips_.hideBalloon();
            break;
        case QEvent::WindowDeactivate:
        case QEvent::WindowBlocked:
            if (control && watched == control->window()) tips_.hideBalloon();
            break;
        default:
            break;
    }
    // False lets the key or click still reach its target.
    return false;
}

QString TipComponent::balloonText() const {
    return balloon_ && balloon_->isVisible() ? balloon_->text() : QString();
}
