#pragma once

#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "krObjectWithPropertiesDV.h"

#include <map>
#include <memory>

class gxPool;
class wxXmlNode;

// The show object for one VLAN of the managed ZYR switches: its number, a short name and a
// colour. Switch ports follow a VLAN object by its number and subscribe their switch to it
// (krVLANSubscription); the VLAN holds each subscribed switch once, however many of its ports
// follow it, and tells the switches when it is deleted. The ZYR-Net VLAN list reads the
// "VLAN", "Name" and "Color" rows of the VLANs that "GenericDescription==VLAN" selects. Lists
// show it by the bases' rules: no status image, every cell in the foreground colour, the
// properties' column texts. User-interface thread only.
class krVLAN : public krObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krVLAN);

public:
    static constexpr unsigned int kMinNumber = 1;
    static constexpr unsigned int kMaxNumber = 4094;
    // The name field of the ZYR-Net VLAN list holds 16 bytes.
    static constexpr int kMaxNameLength = 16;

    // VLAN 1 "New VLAN" in the brand colour, its number kept unique within g_Pool.
    krVLAN();
    // Every subscribed switch forgets the VLAN first.
    ~krVLAN() override;
    krVLAN(const krVLAN&) = delete;
    krVLAN& operator=(const krVLAN&) = delete;

    // Reads the show file's "VLANs" section: each "VLAN" child, in document order, becomes a
    // VLAN appended to g_Pool without notice; then the switch8 TG switches and the QN switches
    // of the pool are given these VLANs (krVLANSwitch::SetVLANs).
    static void LoadVLANs(wxXmlNode* section);
    // Every port of the pool's V2 and V3 switches set to the VLAN's number follows it.
    static void ApplyVLANToSwitches(krVLAN* vlan);
    // The first VLAN of the list with the number; null for none or no list.
    static krVLAN* FindByNumber(const gxObjectWithPropertiesPool* vlans, int number);
    // The colour of the first VLAN of g_Pool with the number, or none.
    static wxColour ColourOfNumber(int number, const wxColour& none);
    // How far apart two colours are: |dR| + |dG| + |dB| (0 to 765).
    static int ColourDistance(const wxColour& a, const wxColour& b);

    // One more subscription of the switch: it joins the subscribers at its first (the pool's
    // observers hear of it); with notify the VLAN then sends gxEVT_OBJECT_CHANGED.
    void Subscribe(gxObjectWithProperties* switchObject, bool notify);
    // One subscription of the switch fewer: it leaves the subscribers with its last (not
    // deleted); with notify the VLAN then sends gxEVT_OBJECT_CHANGED.
    void UnSubscribe(gxObjectWithProperties* switchObject, bool notify);
    // The switches using the VLAN, each once; not owned.
    gxPool* GetSubscribers() const { return m_subscribers.get(); }

    // "%d - " with the number, then the name: "7 - Stage".
    wxString GetTreeName() override;
    // Against another VLAN: 1 when the other's number is lower, 0 when equal, -1 when higher;
    // 0 against any other object.
    int CompareObjectWith(gxObjectWithProperties* other) override;

    unsigned int GetNumber() const { return m_number.GetValue(); }
    const wxString& GetName() const { return m_name.GetValue(); }

    gxUIntProperty& NumberProperty() { return m_number; }
    gxStringProperty& NameProperty() { return m_name; }
    gxStringProperty& DescriptionProperty() { return m_description; }
    gxColorProperty& ColorProperty() { return m_color; }

private:
    void TellSwitchesOfDeletion();

    gxCategoryProperty m_generic;
    gxUIntProperty m_number;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxColorProperty m_color;

    std::unique_ptr<gxPool> m_subscribers;
    // Per subscribed switch, how many of its ports follow the VLAN.
    std::map<gxObjectWithProperties*, int> m_subscriptionCounts;
};
