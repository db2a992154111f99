// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/PanelLayout.h"

#include <cstdlib>

namespace {
// The bottom part of the panel that has it.
TSetting<TPanelLayout> StoredWhenThePanelHasIt(const char* Name,
                                               std::optional<int> TPanelLayout::*Part) {
    // Built by hand so that both Read and Write act only when the panel's layout has this optional
    // part engaged.
    TSetting<TPanelLayout> Setting;
    Setting.Name = QString::fromLatin1(Name);
    Setting.Read = [Part](TPanelLayout& Layout, TKelmReg& Store, const QString& Section,
                          const QString& StoredName) {
        // A disengaged part stays disengaged on reading; an engaged one takes the stored integer,
        // with its current value passed to ReadInteger as the fallback.
        if (std::optional<int>& Value = Layout.*Part)
            *Value = Store.ReadInteger(Section, StoredName, *Value);
    };
    Setting.Write = [Part](TPanelLayout& Layout, TKelmReg& Store, const QString& Section,
                           const QString& StoredName) {
        // Nothing is written for a disengaged part, so a panel without a list never stores
        // ListPanelHeight.
        if (const std::optional<int>& Value = Layout.*Part)
            Store.WriteInteger(Section, StoredName, *Value);
    };
    return Setting;
}
} // namespace

TSettingTable<TPanelLayout> PanelLayoutTable(const QString& Prefix) {
    // The two bottom-part entries use StoredWhenThePanelHasIt, so a panel reads and writes only
    // the height its layout has engaged (ListHeight or AnswerBoxHeight); every other entry is
    // plain.
    return {FormsSection,
            {
                StoredWithoutDefault("TreePanelWidth", &TPanelLayout::GridWidth),
                StoredWithoutDefault("PanelWidth", &TPanelLayout::RightWidth),
                StoredWhenThePanelHasIt("ListPanelHeight", &TPanelLayout::ListHeight),
                StoredWithoutDefault("ImagePanelColor", &TPanelLayout::GridColor),
                StoredWithoutDefault("BrowseMapsLeft", &TPanelLayout::Left),
                StoredWithoutDefault("BrowseMapsTop", &TPanelLayout::Top),
                StoredWithoutDefault("BrowseMapsWidth", &TPanelLayout::Width),
                StoredWithoutDefault("BrowseMapsHeight", &TPanelLayout::Height),
                StoredWithoutDefault("FlagPanelHeight", &TPanelLayout::PreviewHeight),
                StoredWhenThePanelHasIt("BoxHeight", &TPanelLayout::AnswerBoxHeight),
            },
            Prefix};
}
