// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ColorComboBox.h"

#include "core/Exceptions.h"
#include "widgets/QtGraphics.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>

namespace {
// Each name is only marked for translation here; tr() looks it up in the "TColorComboBox" context
// when the list is filled or a name is asked for.
struct TNamedColor {
    TColor Color;
    const char* Name;
};

// The basic colours a player knows by name, in the usual order of a palette.
constexpr TNamedColor BasicColors[] = {
    {0x000000, QT_TRANSLATE_NOOP("TColorComboBox", "Black")},
    {0x000080, QT_TRANSLATE_NOOP("TColorComboBox", "Maroon")},
    {0x008000, QT_TRANSLATE_NOOP("TColorComboBox", "Green")},
    {0x008080, QT_TRANSLATE_NOOP("TColorComboBox", "Olive")},
    {0x800000, QT_TRANSLATE_NOOP("TColorComboBox", "Navy")},
    {0x800080, QT_TRANSLATE_NOOP("TColorComboBox", "Purple")},
    {0x808000, QT_TRANSLATE_NOOP("TColorComboBox", "Teal")},
    {0x808080, QT_TRANSLATE_NOOP("TColorComboBox", "Gray")},
    {0xC0C0C0, QT_TRANSLATE_NOOP("TColorComboBox", "Silver")},
    {0x0000FF, QT_TRANSLATE_NOOP("TColorComboBox", "Red")},
    {0x00FF00, QT_TRANSLATE_NOOP("TColorComboBox", "Lime")},
    {0x00FFFF, QT_TRANSLATE_NOOP("TColorComboBox", "Yellow")},
    {0xFF0000, QT_TRANSLATE_NOOP("TColorComboBox", "Blue")},
    {0xFF00FF, QT_TRANSLATE_NOOP("TColorComboBox", "Fuchsia")},
    {0xFFFF00, QT_TRANSLATE_NOOP("TColorComboBox", "Aqua")},
    {0xFFFFFF, QT_TRANSLATE_NOOP("TColorComboBox", "White")},
};

// Colours told apart with any kind of colour blindness, and by lightness.
constexpr TNamedColor ColorBlindSafeColors[] = {
    {0x000000, QT_TRANSLATE_NOOP("TColorComboBox", "Black")},
    {0x009FE6, QT_TRANSLATE_NOOP("TColorComboBox", "Orange")},
    {0xE9B456, QT_TRANSLATE_NOOP("TColorComboBox", "Sky Blue")},
    {0x739E00, QT_TRANSLATE_NOOP("TColorComboBox", "Bluish Green")},
    {0x42E4F0, QT_TRANSLATE_NOOP("TColorComboBox", "Yellow")},
    {0xB27200, QT_TRANSLATE_NOOP("TColorComboBox", "Blue")},
    {0x005ED5, QT_TRANSLATE_NOOP("TColorComboBox", "Vermilion")},
    {0xA779CC, QT_TRANSLATE_NOOP("TColorComboBox", "Reddish Purple")},
    {0xFFFFFF, QT_TRANSLATE_NOOP("TColorComboBox", "White")},
};
// SafeOrange and SafeSkyBlue equal entries of ColorBlindSafeColors, so ColorBlindSafeCounterpart
// lands on a colour already in the safe list.
constexpr TColor SafeOrange = 0x009FE6;
// Light enough that the answer buttons' blue caption stays readable on it.
constexpr TColor SafeSkyBlue = 0xE9B456;

// The role that holds each item's colour as a uint; "Other..." has none, which IndexOfColor relies
// on to skip it and ColorValue to fall back to clBlack.
constexpr int ColorRole = Qt::UserRole + 1;

// The outline rectangle ends one pixel short of the pixmap's width and height, so its right and
// bottom edges land on the last column and row instead of outside.
QIcon Swatch(TColor Color) {
    QPixmap Picture(24, 14);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setPen(QColor(Qt::black));
    Painter.setBrush(ToQColor(Color));
    Painter.drawRect(0, 0, Picture.width() - 1, Picture.height() - 1);
    return QIcon(Picture);
}

// The default AskColor: an invalid QColor means the dialog was cancelled, and then Color is left
// as it was.
bool AskWithDialog(QWidget* Parent, TColor& Color) {
    const QColor Chosen = QColorDialog::getColor(ToQColor(Color), Parent);
    if (!Chosen.isValid())
        return false;
    Color = FromQColor(Chosen);
    return true;
}
} // namespace

// The signals are connected only after the list is filled and its first item selected, so building
// the box fires no OnChange.
TColorComboBox::TColorComboBox(QWidget* Parent) : QComboBox(Parent), AskColor(AskWithDialog) {
    setIconSize(QSize(24, 14));
    FillColors();
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this,
            [this](int Index) { Guarded([&] { IndexActivated(Index); }); });
    // Skipped while FSetting is set (changes made by code), on "Other..." (IndexActivated asks for
    // that colour), and when the index is already FLastIndex, such as the step back after a
    // cancelled dialog.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int Index) {
        Guarded([&] {
            // Arrow keys on the closed list change the colour without "activated".
            if (!FSetting && Index != FOtherIndex && Index != FLastIndex) {
                FLastIndex = Index;
                if (OnChange)
                    OnChange(this);
            }
        });
    });
}

// FOtherIndex is -1 while the set is added, so AddColor appends; then "Other..." goes last: with
// the nine safe colours it lands at index 9.
void TColorComboBox::FillColors() {
    FOtherIndex = -1;
    if (FColorBlindSafe)
        for (const TNamedColor& Safe : ColorBlindSafeColors)
            AddColor(Safe.Color, tr(Safe.Name));
    else
        for (const TNamedColor& Basic : BasicColors)
            AddColor(Basic.Color, tr(Basic.Name));
    addItem(tr("Other..."));
    FOtherIndex = count() - 1;
}

// The chosen colour is read before clear(), and the refill runs under FSetting so its index
// changes fire nothing; a colour missing from the new set is added again, e.g. basic Red switched
// to the safe set comes back as an item named "Red" before "Other...".
void TColorComboBox::SetColorBlindSafe(bool Value) {
    if (FColorBlindSafe == Value)
        return;
    const TColor Chosen = ColorValue();
    FColorBlindSafe = Value;
    const QScopedValueRollback<bool> Setting(FSetting, true);
    clear();
    FillColors();
    SetColorValue(Chosen);
}

// Only the low 24 bits are compared, so higher bits do not stop a match; a counterpart is returned
// with those bits clear.
TColor TColorComboBox::ColorBlindSafeCounterpart(TColor Color) {
    switch (Color & 0xFFFFFF) {
    case 0x0000FF: // red
    case 0x000080: // maroon
        return SafeOrange;
    case 0x008000: // green
    case 0x00FF00: // lime
        return SafeSkyBlue;
    default:
        return Color;
    }
}

// The basic set is searched first, so black and white, which are in both sets, get their basic
// names; an unnamed colour becomes "#" and QColor::name's hex digits in upper case, e.g. "#1a2b3c"
// gives "#1A2B3C".
QString TColorComboBox::ColorName(TColor Color) {
    for (const TNamedColor& Basic : BasicColors)
        if (Basic.Color == (Color & 0xFFFFFF))
            return tr(Basic.Name);
    for (const TNamedColor& Safe : ColorBlindSafeColors)
        if (Safe.Color == (Color & 0xFFFFFF))
            return tr(Safe.Name);
    return QStringLiteral("#%1").arg(ToQColor(Color).name().mid(1).toUpper());
}

// Compares whole TColor values, unlike ColorName's 24-bit match; gives the first matching item, or
// -1 when none matches.
int TColorComboBox::IndexOfColor(TColor Color) const {
    for (int I = 0; I < count(); ++I) {
        const QVariant Data = itemData(I, ColorRole);
        if (Data.isValid() && TColor(Data.toUInt()) == Color)
            return I;
    }
    return -1;
}

// The insert shifts "Other..." one place down, so FOtherIndex follows it.
int TColorComboBox::AddColor(TColor Color, const QString& Name) {
    // Extra colours go before "Other...", which stays last.
    const int Index = FOtherIndex < 0 ? count() : FOtherIndex;
    insertItem(Index, Swatch(Color), Name);
    setItemData(Index, QVariant::fromValue(uint(Color)), ColorRole);
    if (FOtherIndex >= 0)
        ++FOtherIndex;
    return Index;
}

// Reads FLastIndex rather than currentIndex(), so while "Other..." is showing with its dialog open
// this still gives the colour chosen before.
TColor TColorComboBox::ColorValue() const {
    const QVariant Data = itemData(FLastIndex, ColorRole);
    return Data.isValid() ? TColor(Data.toUInt()) : clBlack;
}

// FLastIndex is set here because the index-change handler skips everything while FSetting is set.
void TColorComboBox::SetColorValue(TColor Color) {
    const QScopedValueRollback<bool> Setting(FSetting, true);
    int Index = IndexOfColor(Color);
    if (Index < 0)
        Index = AddColor(Color, ColorName(Color));
    setCurrentIndex(Index);
    FLastIndex = Index;
}

// Only "Other..." needs work: a listed colour is taken by the currentIndexChanged handler. The
// dialog starts at the current colour; on cancel, or with no AskColor, the list quietly goes back
// to FLastIndex. SetColorValue is silent, so OnChange is fired here once.
void TColorComboBox::IndexActivated(int Index) {
    if (Index != FOtherIndex)
        return;
    TColor Color = ColorValue();
    if (!AskColor || !AskColor(this, Color)) {
        const QScopedValueRollback<bool> Setting(FSetting, true);
        setCurrentIndex(FLastIndex);
        return;
    }
    SetColorValue(Color);
    if (OnChange)
        OnChange(this);
}
