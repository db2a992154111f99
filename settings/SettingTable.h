// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"
#include "settings/KelmReg.h"

#include <functional>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <type_traits>
#include <utility>
#include <vector>

// The sections of a player's key. While the player's name is empty they sit
// in the application key itself, so no player may take their names.
inline const QString ButtonOptionsSection = QStringLiteral("ButtonOptions");
inline const QString InterfaceOptionsSection = QStringLiteral("InterfaceOptions");
inline const QString DifficultySection = QStringLiteral("Difficulty");
// Grid sizes per collection and the collection browse mode opens on.
inline const QString ScalesSection = QStringLiteral("Scales");
// Window positions and panel layouts.
inline const QString FormsSection = QStringLiteral("Forms");

// How a value of a member is kept in the store: integers, Booleans and
// strings as they are, colours as the integer $00BBGGRR that earlier runs
// wrote.
template <typename TValue> struct TStoredKind { using Type = TValue; };
template <> struct TStoredKind<TColor> { using Type = int; };

// One value of a settings section: the name it is stored under, the member
// of TOwner it fills, the member's value before anything is read, and what a
// stored value must pass through to be used. Reading takes the member's
// value in memory as its default, so a missing or unreadable value changes
// nothing.
template <typename TOwner> struct TSetting {
    QString Name;
    std::function<void(TOwner& Owner, TKelmReg& Store, const QString& Section, const QString& Name)>
        Read;
    std::function<void(TOwner& Owner, TKelmReg& Store, const QString& Section, const QString& Name)>
        Write;
    // Empty for values whose member keeps the value it was built with.
    std::function<void(TOwner& Owner)> SetDefault;
    // How the store keeps it: int, bool or QString.
    QMetaType StoredType;
    // The default as the store keeps it; empty when SetDefault is.
    std::function<QVariant()> StoredDefault;
};

// A value as the store knows it, whatever member it fills: for whoever goes
// through every value of the tables (the settings tests do, so a new row is
// tested without a test of its own).
struct TStoredSetting {
    QString Section;
    // With the table's prefix.
    QString Name;
    // int, bool or QString (colours are kept as int).
    QMetaType Type;
    // What a first run stores; invalid for a value without a default.
    QVariant Default;
};

namespace SettingTableDetail {
inline int ReadStored(TKelmReg& Store, const QString& Section, const QString& Name, int Default) {
    return Store.ReadInteger(Section, Name, Default);
}
inline bool ReadStored(TKelmReg& Store, const QString& Section, const QString& Name, bool Default) {
    return Store.ReadBool(Section, Name, Default);
}
inline QString ReadStored(TKelmReg& Store, const QString& Section, const QString& Name,
                          const QString& Default) {
    return Store.ReadString(Section, Name, Default);
}
inline void WriteStored(TKelmReg& Store, const QString& Section, const QString& Name, int Value) {
    Store.WriteInteger(Section, Name, Value);
}
inline void WriteStored(TKelmReg& Store, const QString& Section, const QString& Name, bool Value) {
    Store.WriteBool(Section, Name, Value);
}
inline void WriteStored(TKelmReg& Store, const QString& Section, const QString& Name,
                        const QString& Value) {
    Store.WriteString(Section, Name, Value);
}

template <typename TValue> using TStored = typename TStoredKind<TValue>::Type;

template <typename TValue> TValue Unchanged(TValue Value) {
    return Value;
}

template <typename TOwner, typename TValue, typename TAccess>
TSetting<TOwner> MakeSetting(const QString& Name, TAccess Access, std::function<TValue()> Default,
                             std::function<TValue(TValue)> FromStored,
                             std::function<TValue(TValue)> ToStored) {
    using TKept = TStored<TValue>;
    TSetting<TOwner> Setting;
    Setting.Name = Name;
    Setting.Read = [=](TOwner& Owner, TKelmReg& Store, const QString& Section,
                       const QString& StoredName) {
        TValue& Member = Access(Owner);
        Member =
            FromStored(TValue(ReadStored(Store, Section, StoredName, TKept(ToStored(Member)))));
    };
    Setting.Write = [=](TOwner& Owner, TKelmReg& Store, const QString& Section,
                        const QString& StoredName) {
        WriteStored(Store, Section, StoredName, TKept(ToStored(Access(Owner))));
    };
    if (Default) {
        Setting.SetDefault = [=](TOwner& Owner) { Access(Owner) = Default(); };
        Setting.StoredDefault = [=] { return QVariant::fromValue(TKept(ToStored(Default()))); };
    }
    Setting.StoredType = QMetaType::fromType<TKept>();
    return Setting;
}

template <typename TOwner, typename TValue> auto MemberAccess(TValue TOwner::*Member) {
    return [Member](TOwner& Owner) -> TValue& { return Owner.*Member; };
}

template <typename TOwner, typename TPart, typename TValue>
auto MemberAccess(std::pair<TPart TOwner::*, TValue TPart::*> Path) {
    return [Path](TOwner& Owner) -> TValue& { return (Owner.*Path.first).*Path.second; };
}
} // namespace SettingTableDetail

// A member of a member, such as the colour of the button font:
// Part(&TController::ButtonFont, &TFont::Color).
template <typename TOwner, typename TPart, typename TValue>
std::pair<TPart TOwner::*, TValue TPart::*> Part(TPart TOwner::*Outer, TValue TPart::*Inner) {
    return {Outer, Inner};
}

// A value kept as it is in memory. Bound, when given, brings what is read
// within the bounds the game can use; what is written is the member as it is.
template <typename TOwner, typename TValue>
TSetting<TOwner> Stored(const char* Name, TValue TOwner::*Member,
                        std::type_identity_t<TValue> Default,
                        TValue (*Bound)(TValue) = SettingTableDetail::Unchanged<TValue>) {
    return SettingTableDetail::MakeSetting<TOwner, TValue>(
        QString::fromLatin1(Name), SettingTableDetail::MemberAccess(Member),
        [Default] { return Default; }, Bound, SettingTableDetail::Unchanged<TValue>);
}

// The same, with a default that depends on where the game runs.
template <typename TOwner, typename TValue>
TSetting<TOwner> Stored(const char* Name, TValue TOwner::*Member, TValue (*Default)()) {
    return SettingTableDetail::MakeSetting<TOwner, TValue>(
        QString::fromLatin1(Name), SettingTableDetail::MemberAccess(Member), Default,
        SettingTableDetail::Unchanged<TValue>, SettingTableDetail::Unchanged<TValue>);
}

// A part of a member. FromStored and ToStored keep only what the stored
// form may hold (font styles: their four bits).
template <typename TOwner, typename TPart, typename TValue>
TSetting<TOwner> Stored(const char* Name, std::pair<TPart TOwner::*, TValue TPart::*> Path,
                        std::type_identity_t<TValue> Default,
                        TValue (*FromStored)(TValue) = SettingTableDetail::Unchanged<TValue>,
                        TValue (*ToStored)(TValue) = SettingTableDetail::Unchanged<TValue>) {
    return SettingTableDetail::MakeSetting<TOwner, TValue>(
        QString::fromLatin1(Name), SettingTableDetail::MemberAccess(Path),
        [Default] { return Default; }, FromStored, ToStored);
}

// A value without a default of its own: the record it is read into starts
// as what the game shows now (a panel's layout, a collection's grid). Bound,
// when given, brings what is read within the bounds the game can use.
template <typename TOwner, typename TValue>
TSetting<TOwner>
StoredWithoutDefault(const char* Name, TValue TOwner::*Member,
                     TValue (*Bound)(TValue) = SettingTableDetail::Unchanged<TValue>) {
    return SettingTableDetail::MakeSetting<TOwner, TValue>(
        QString::fromLatin1(Name), SettingTableDetail::MemberAccess(Member), nullptr, Bound,
        SettingTableDetail::Unchanged<TValue>);
}

// The values of one section of the store, in the order they are written:
// a refused write names the first value it could not store, so the order is
// what the player reads. Each value's name is NamePrefix followed by the
// name in its row (panels keep the same values under "List…" and "Quiz…").
template <typename TOwner> class TSettingTable {
public:
    TSettingTable(QString Section, std::vector<TSetting<TOwner>> Values,
                  QString NamePrefix = QString())
        : FSection(std::move(Section)), FValues(std::move(Values)),
          FNamePrefix(std::move(NamePrefix)) {}

    const QString& Section() const { return FSection; }
    QString StoredName(const TSetting<TOwner>& Value) const { return FNamePrefix + Value.Name; }

    // Gives every member its value before anything is read.
    void SetDefaults(TOwner& Owner) const {
        for (const TSetting<TOwner>& Value : FValues)
            if (Value.SetDefault)
                Value.SetDefault(Owner);
    }
    // Inside a batch the caller has open: batches never nest.
    void Read(TOwner& Owner, TKelmReg& Store) const {
        for (const TSetting<TOwner>& Value : FValues)
            Value.Read(Owner, Store, FSection, StoredName(Value));
    }
    void Write(TOwner& Owner, TKelmReg& Store) const {
        for (const TSetting<TOwner>& Value : FValues)
            Value.Write(Owner, Store, FSection, StoredName(Value));
    }
    // Each in one batch of its own.
    void Load(TOwner& Owner, TKelmReg& Store) const {
        TKelmRegBatch Batch(Store);
        Read(Owner, Store);
        Batch.Close();
    }
    void Save(TOwner& Owner, TKelmReg& Store) const {
        TKelmRegBatch Batch(Store);
        Write(Owner, Store);
        Batch.Close();
    }
    // Every value of the table as the store knows it, in table order.
    QList<TStoredSetting> StoredSettings() const {
        QList<TStoredSetting> Settings;
        for (const TSetting<TOwner>& Value : FValues)
            Settings.append({FSection, StoredName(Value), Value.StoredType,
                             Value.StoredDefault ? Value.StoredDefault() : QVariant()});
        return Settings;
    }

private:
    QString FSection;
    std::vector<TSetting<TOwner>> FValues;
    QString FNamePrefix;
};
