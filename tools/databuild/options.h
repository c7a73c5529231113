/*
 * Reads command-line pairs into a map of strings, which the getters look up by name without the
 * dashes. Values stay text until Number converts them. Every option needs a value; there are no
 * bare switches.
 */
#pragma once
// "--name value" pairs after a command word.

#include <map>
#include <stdexcept>
#include <string>

struct Options {
    std::map<std::string, std::string> values;

    static Options Parse(int argc, char** argv, int first)
    {
        Options o;
        for (int i = first; i < argc; ++i) {
            std::string key = argv[i];
            // This also refuses a name that comes last with no value after it.
            if (key.rfind("--", 0) != 0 || i + 1 >= argc) throw std::runtime_error("bad option " + key);
            // The value is taken as it stands, even if it starts with dashes. A repeated name
            // keeps its last value.
            o.values[key.substr(2)] = argv[++i];
        }
        return o;
    }
    bool Has(const std::string& k) const { return values.count(k) > 0; }
    std::string Text(const std::string& k, const std::string& fallback = "") const
    {
        auto it = values.find(k);
        return it == values.end() ? fallback : it->second;
    }
    double Number(const std::string& k, double fallback) const
    {
        auto it = values.find(k);
        // std::stod throws when the text does not start with a number.
        return it == values.end() ? fallback : std::stod(it->second);
    }
    std::string Required(const std::string& k) const
    {
        if (!Has(k)) throw std::runtime_error("missing --" + k);
        return Text(k);
    }
};
