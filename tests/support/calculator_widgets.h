#pragma once

// Finds the calculator's parts as a user and a screen reader see them: a key by its caption, a
// title-bar button by the name a screen reader speaks, the title bar itself.

#include <QAbstractButton>
#include <QAccessible>
#include <QList>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "calc/key_widget.h"

// The key under `root` with this caption; a test failure and null when there is none.
inline KeyWidget* findKey(const QWidget& root, std::string_view label) {
    for (KeyWidget* key : root.findChildren<KeyWidget*>())
        if (key->calculatorKey().label() == label) return key;
    ADD_FAILURE() << "no key " << label;
    return nullptr;
}

// The keys directly under `root` in the order they were made: for a keypad, row by row from the
// top, each row left to right.
inline QList<KeyWidget*> keysOf(const QWidget& root) {
    return root.findChildren<KeyWidget*>(Qt::FindDirectChildrenOnly);
}

// The button under `root` that a screen reader names `name` ("Minimize", "Close"); a test failure
// and null when there is none.
inline QAbstractButton* findTitleButton(const QWidget& root, const QString& name) {
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->accessibleName() == name) return button;
    ADD_FAILURE() << "no button " << name.toStdString();
    return nullptr;
}

// The title bar: the strip across the body's top that holds the title and the window buttons.
inline QWidget* findTitleBar(const QWidget& root) {
    QAbstractButton* close = findTitleButton(root, QStringLiteral("Close"));
    return close ? close->parentWidget()->parentWidget() : nullptr;
}

// The button in `root`'s accessibility tree that a screen reader announces as `name`, searched
// through the whole tree; null when there is none.
inline QAccessibleInterface* findAccessibleButton(QWidget& root, const QString& name) {
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&root)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == name) return node;
        for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    return nullptr;
}
