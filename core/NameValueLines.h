// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Where the name of a "name=value" line ends, and what a line without "=" is.
// Nothing is ever trimmed: a blank before the "=" is part of the name.
enum class TNameValueRule {
    // index.txt, desc.txt, the play lists: the name ends at the first "=", so
    // a caption or description may itself hold "=". A line without "=" has no
    // name and is never found.
    NameEndsAtFirstEquals,
    // score.dat: the name ends at the last "=", as a score is digits and a
    // player named "a=b" must keep the name. A line without "=" is all score.
    NameEndsAtLastEquals,
    // A picture line (path=caption): a folder or file may itself hold "="
    // (Q=A/cat.jpg), so the path ends at the first "=" that follows a picture
    // extension, else at the first "=". A line without "=" is a plain path.
    PathEndsAfterExtension,
};

// One line taken apart. Named is false for a line that no look-up finds.
struct TNameValue {
    QString Name;
    QString Value;
    bool Named = false;
};

// The one reader of "name=value" lines: how a line splits, and the look-up
// of a name in a file of them, which ignores case and where the first line
// of a name wins, so a later duplicate never changes what a player sees.
class TNameValueLines {
public:
    TNameValueLines() = default;
    explicit TNameValueLines(const QStringList& Lines,
                             TNameValueRule Rule = TNameValueRule::NameEndsAtFirstEquals);

    static TNameValue Split(const QString& Line,
                            TNameValueRule Rule = TNameValueRule::NameEndsAtFirstEquals);
    // Whether Line is found by Name; for lists that change under the look-up.
    static bool IsNamed(const QString& Line, const QString& Name,
                        TNameValueRule Rule = TNameValueRule::NameEndsAtFirstEquals);

    bool IsEmpty() const { return FFirstLines.isEmpty(); }
    // The number of the first line (from 0) found by Name; -1 when none is.
    int LineNamed(const QString& Name) const;
    // The value of the first line found by Name; false (Value untouched) when
    // none is.
    bool FindValue(const QString& Name, QString& Value) const;
    // As FindValue, with an empty value when no line is found.
    QString Value(const QString& Name) const;

private:
    struct TFirstLine {
        int Line = -1;
        QString Value;
    };
    // Keyed by the case-folded name.
    QHash<QString, TFirstLine> FFirstLines;
};
