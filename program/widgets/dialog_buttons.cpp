/*
 * Builds both buttons and their row without parents; the caller must put the row into the dialog's
 * layout, which then adopts them.
 */
#include "program/widgets/dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtons MakeDialogButtons(QWidget* owner, const std::function<void()>& onOk,
                                const std::function<void()>& onCancel) {
    DialogButtons buttons{new QPushButton(QStringLiteral("确定")), new QPushButton(QStringLiteral("取消")),
                          new QHBoxLayout};
    buttons.ok->setDefault(true);
    // With owner as context, the connections end when it is destroyed.
    QObject::connect(buttons.ok, &QPushButton::clicked, owner, onOk);
    QObject::connect(buttons.cancel, &QPushButton::clicked, owner, onCancel);
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}
