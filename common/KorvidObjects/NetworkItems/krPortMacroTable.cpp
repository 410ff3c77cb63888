/*
 * Turns a macro number into settings for a node's ports and writes them to the ports as shortcut
 * text. Apply takes the settings from GetPorts, which prefers a model's exception to the uniform
 * pattern, and has GetPortText word each one for the class of its port. Applying a macro does not
 * change the table, so one instance can serve many nodes.
 */
#include "krPortMacroTable.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krZYRNode.h"

#include <utility>

krPortMacroTable::krPortMacroTable(int highestMacro, std::vector<Exception> exceptions)
    : m_highestMacro(highestMacro), m_exceptions(std::move(exceptions))
{
}

std::vector<krMacroPort> krPortMacroTable::GetPorts(int macro, size_t count) const
{
    if (macro < 0 || macro > m_highestMacro)
        return {};
    // An exception is returned as stored, whatever count says, and the first match wins.
    for (const Exception& exception : m_exceptions)
        if (exception.macro == macro)
            return exception.ports;
    std::vector<krMacroPort> ports;
    for (size_t index = 0; index < count; ++index)
        ports.push_back(GetUniformPort(macro, index, count));
    return ports;
}

void krPortMacroTable::Apply(krZYRNode& node, int macro, int startUniverse, int universeType) const
{
    // A universe type without a universe text would leave every port unreadable text.
    if (krZYRNode::GetUniverseString(startUniverse, universeType).empty())
        return;
    const krBasePortPropertyList& ports = *node.GetDMXPortList();
    const std::vector<krMacroPort> settings = GetPorts(macro, ports.size());
    // Both bounds are needed because an exception may list more or fewer settings than the node
    // has ports. Ports without a setting keep their text, and an unhandled macro gives an empty
    // list, so nothing is written.
    for (size_t index = 0; index < settings.size() && index < ports.size(); ++index)
    {
        krBasePortProperty* port = ports[index];
        port->SetPortFromString(
            GetPortText(port->GetPortClass(), settings[index], startUniverse, universeType));
    }
}

wxString krPortMacroTable::GetPortText(int portClass, const krMacroPort& setting, int startUniverse,
                                       int universeType)
{
    if (setting.direction == krMacroPort::kDisabled)
        return "-";
    const wxString universe =
        krZYRNode::GetUniverseString(startUniverse + setting.offset, universeType);
    const bool input = setting.direction == krMacroPort::kInput;
    switch (portClass)
    {
    case krPORT_CLASS_INPUT:
        return input ? universe : wxString("-");
    case krPORT_CLASS_OUTPUT:
        return input ? wxString("-") : universe;
    default:
        return (input ? "i," : "o,") + universe;
    }
}

krMacroPort krPortMacroTable::GetUniformPort(int macro, size_t index, size_t count)
{
    const int k = static_cast<int>(index);
    const int half = static_cast<int>(count / 2);
    switch (macro)
    {
    case 1:
        return krMacroPort::In(k);
    case 2:
        return krMacroPort::Out(k);
    case 3:
        // With five ports half is 2: positions 0 and 1 are inputs on U and U + 1, positions 2 to 4
        // outputs on U to U + 2.
        return k < half ? krMacroPort::In(k) : krMacroPort::Out(k - half);
    case 4:
        return krMacroPort::Out(0);
    case 5:
        return k == 0 ? krMacroPort::In(0) : krMacroPort::Out(0);
    // Macro 0 ends here, and so does a number above 5 that a table's highest macro lets through.
    default:
        return krMacroPort::Off();
    }
}
