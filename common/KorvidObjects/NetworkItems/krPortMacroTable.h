#pragma once

#include <wx/string.h>

#include <vector>

class krZYRNode;

// How a port macro sets one port: disabled, or input or output on the start universe plus
// offset.
struct krMacroPort
{
    enum Direction : int
    {
        kDisabled,
        kInput,
        kOutput,
    };

    static constexpr krMacroPort Off() { return {kDisabled, 0}; }
    static constexpr krMacroPort In(int offset) { return {kInput, offset}; }
    static constexpr krMacroPort Out(int offset) { return {kOutput, offset}; }

    bool operator==(const krMacroPort& other) const
    {
        return direction == other.direction && offset == other.offset;
    }

    int direction;
    int offset;
};

// The port macros of a node model: the uniform patterns of every macro from 0 up to the
// highest the model handles, and, as data, the macros in which the model's ports depart from
// them. The uniform patterns for n ports, port k: 0 disabled; 1 input on U + k; 2 output on
// U + k; 3 the first n / 2 ports input on U + k, the others output on U + k - n / 2; 4 output
// on U; 5 the first port input on U, the others output on U.
class krPortMacroTable
{
public:
    struct Exception
    {
        int macro;
        // One setting a port, in the order of the port table.
        std::vector<krMacroPort> ports;
    };

    explicit krPortMacroTable(int highestMacro, std::vector<Exception> exceptions = {});

    // The settings of the model's count ports under the macro; none for a macro the model does
    // not handle.
    std::vector<krMacroPort> GetPorts(int macro, size_t count) const;
    // Gives each port of the node's port table the shortcut text of its setting, made with
    // krZYRNode::GetUniverseString; a macro the model does not handle, or a universe type
    // without universe text, changes nothing.
    void Apply(krZYRNode& node, int macro, int startUniverse, int universeType) const;
    // The shortcut text of a setting for a port of that krPortClass: "-", or "i," or "o,"
    // before the universe text; a port of one direction takes the bare universe text in its
    // own direction and "-" in the other.
    static wxString GetPortText(int portClass, const krMacroPort& setting, int startUniverse,
                                int universeType);

private:
    static krMacroPort GetUniformPort(int macro, size_t index, size_t count);

    int m_highestMacro;
    std::vector<Exception> m_exceptions;
};
