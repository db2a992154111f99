// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NameValueLines.h"

#include "core/PictureKinds.h"

#include <QRegularExpression>

namespace {
// ".jpg=", ".jpeg=", ... for every kind a collection may hold, whether or not
// this machine reads it: a line means the same on every machine.
QString AfterPictureExtension() {
    QStringList Extensions;
    for (const TPictureKind& Kind : StillPictureKinds())
        Extensions.append(QRegularExpression::escape(Kind.Extension.mid(1)));
    return QStringLiteral("\\.(%1)=").arg(Extensions.join(QLatin1Char('|')));
}

// Where the "=" that ends the name stands; -1 when the line has none.
qsizetype NameEnd(const QString& Line, TNameValueRule Rule) {
    switch (Rule) {
    case TNameValueRule::NameEndsAtLastEquals:
        return Line.lastIndexOf(QLatin1Char('='));
    case TNameValueRule::PathEndsAfterExtension: {
        static const QRegularExpression AfterExtension(AfterPictureExtension(),
                                                       QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch Match = AfterExtension.match(Line);
        if (Match.hasMatch())
            return Match.capturedEnd() - 1;
        return Line.indexOf(QLatin1Char('='));
    }
    case TNameValueRule::NameEndsAtFirstEquals:
        break;
    }
    return Line.indexOf(QLatin1Char('='));
}

// Folded letter by letter, so "CAT.JPG" finds "cat.jpg" and "Ähre" finds
// "ähre" in whatever script a collection is captioned.
QString FoldedName(const QString& Name) {
    return Name.toCaseFolded();
}
} // namespace

TNameValue TNameValueLines::Split(const QString& Line, TNameValueRule Rule) {
    const qsizetype Eq = NameEnd(Line, Rule);
    if (Eq >= 0)
        return {Line.left(Eq), Line.mid(Eq + 1), true};
    switch (Rule) {
    case TNameValueRule::NameEndsAtLastEquals:
        return {QString(), Line, false};
    case TNameValueRule::PathEndsAfterExtension:
        return {Line, QString(), true};
    case TNameValueRule::NameEndsAtFirstEquals:
        break;
    }
    return {};
}

bool TNameValueLines::IsNamed(const QString& Line, const QString& Name, TNameValueRule Rule) {
    const TNameValue Parts = Split(Line, Rule);
    return Parts.Named && FoldedName(Parts.Name) == FoldedName(Name);
}

TNameValueLines::TNameValueLines(const QStringList& Lines, TNameValueRule Rule) {
    FFirstLines.reserve(Lines.size());
    // Backwards, so the first line of a name is the one left in the index.
    for (int I = int(Lines.size()) - 1; I >= 0; --I) {
        TNameValue Parts = Split(Lines.at(I), Rule);
        if (Parts.Named)
            FFirstLines.insert(FoldedName(Parts.Name), {I, std::move(Parts.Value)});
    }
}

int TNameValueLines::LineNamed(const QString& Name) const {
    const auto Found = FFirstLines.constFind(FoldedName(Name));
    return Found == FFirstLines.constEnd() ? -1 : Found->Line;
}

bool TNameValueLines::FindValue(const QString& Name, QString& Value) const {
    const auto Found = FFirstLines.constFind(FoldedName(Name));
    if (Found == FFirstLines.constEnd())
        return false;
    Value = Found->Value;
    return true;
}

QString TNameValueLines::Value(const QString& Name) const {
    QString Found;
    FindValue(Name, Found);
    return Found;
}
