// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Announcer.h"

#include "widgets/AccessibleEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(QWidget* Widget)
        : QAccessibleWidget(Widget, QAccessible::Notification) {}
    QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Name)
            return static_cast<const TAnnouncer*>(widget())->Text();
        return QAccessibleWidget::text(Kind);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String("TAnnouncer") && Object && Object->isWidgetType())
        return new TAnnouncerAccessible(static_cast<QWidget*>(Object));
    return nullptr;
}
} // namespace

TAnnouncer::TAnnouncer(QWidget* Parent) : QWidget(Parent) {
    static const bool Installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    Q_UNUSED(Installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncer::Announce(const QString& Text) {
    // Hidden, renamed, shown: the desktop's bridge reports the showing of a
    // notification, which Orca speaks with its name; the name change and the
    // alert serve readers that listen for those instead.
    hide();
    FText = Text;
    QAccessibleEvent Renamed(this, QAccessible::NameChanged);
    TellAccessibility(Renamed);
    show();
    QAccessibleEvent Alert(this, QAccessible::Alert);
    TellAccessibility(Alert);
}
