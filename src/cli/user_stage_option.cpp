#include "cli/user_stage_option.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "cli/number_option.h"
#include "core/math_helpers.h"

namespace tavrel::cli {

namespace {

// What each type takes: its section of the entry window, its order and its frequency keys.
struct UserType {
    const char* name;
    UserSection section;
    bool secondOrder;
    std::vector<std::string> frequencies;  // keys besides qp and to, in field order
};

const std::vector<UserType>& UserTypes() {
    static const std::vector<UserType> types = {
        {"flp", UserSection::Lowpass, false, {"wc"}},         {"fhp", UserSection::Highpass, false, {"wc"}},
        {"slp", UserSection::Lowpass, true, {"wp"}},          {"shp", UserSection::Highpass, true, {"wp"}},
        {"sbp", UserSection::Bandpass, true, {"wp"}},         {"slpn", UserSection::Bandstop, true, {"wp", "wz"}},
        {"shpn", UserSection::Bandstop, true, {"wp", "wz"}}, {"sn", UserSection::Bandstop, true, {"wp", "wz"}}};
    return types;
}

const UserType& TypeNamed(const std::string& name, const std::string& text) {
    for (const UserType& type : UserTypes())
        if (name == type.name) return type;
    throw std::invalid_argument("--user: unknown stage type in \"" + text + "\" (flp|fhp|slp|shp|sbp|slpn|shpn|sn)");
}

// The key=value pairs after the colon, each key once.
std::map<std::string, std::string> KeyValues(const std::string& list, const std::string& text) {
    std::map<std::string, std::string> values;
    for (const std::string& item : SplitList(list)) {
        const size_t equals = item.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("--user takes TYPE:key=value,..., not \"" + text + "\"");
        if (!values.emplace(item.substr(0, equals), item.substr(equals + 1)).second)
            throw std::invalid_argument("--user: " + item.substr(0, equals) + " given twice in \"" + text + "\"");
    }
    return values;
}

// The value as the field shows it: enough digits that the stage gets the value given.
std::string FieldText(long double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.15Lg", value);
    return text;
}

}  // namespace

UserStageInput UserStageInputOf(const std::string& text, bool hzUnits) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("--user takes TYPE:key=value,..., not \"" + text + "\"");
    const UserType& type = TypeNamed(text.substr(0, colon), text);
    std::map<std::string, std::string> values = KeyValues(text.substr(colon + 1), text);
    auto take = [&](const std::string& key) -> std::optional<std::string> {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        std::string value = found->second;
        values.erase(found);
        return value;
    };
    // A frequency in the display unit, from its rad/s key or its _hz key (one of them).
    auto frequency = [&](const std::string& key) {
        const auto rad = take(key), hz = take(key + "_hz");
        if (rad.has_value() == hz.has_value())
            throw std::invalid_argument("--user: " + std::string(type.name) + " takes one of " + key + " and " + key +
                                        "_hz in \"" + text + "\"");
        const long double w = rad ? PositiveNumber(*rad, "--user " + key) : 2 * kPi * PositiveNumber(*hz, "--user " + key + "_hz");
        return hzUnits ? w / (2 * kPi) : w;
    };

    UserStageInput input;
    input.secondOrder = type.secondOrder;
    input.section = type.section;
    // First-order stages are entered by their pole; second-order ones by Q, wp and wz.
    input.mode = type.secondOrder ? 0 : 1;
    std::vector<long double> w;
    for (const std::string& key : type.frequencies) w.push_back(frequency(key));
    if (type.secondOrder) {
        const auto q = take("qp");
        if (!q) throw std::invalid_argument("--user: " + std::string(type.name) + " needs qp in \"" + text + "\"");
        input.fields[0] = FieldText(PositiveNumber(*q, "--user qp"));
        input.fields[1] = FieldText(w[0]);
        if (w.size() > 1) input.fields[2] = FieldText(w[1]);
    } else {
        input.fields[0] = FieldText(w[0]);
    }
    const auto to = take("to");
    const long double gain = to ? NumberOption(*to, "--user to") : 1;
    if (gain == 0) throw std::invalid_argument("--user: to must not be 0 in \"" + text + "\"");
    input.fields[4] = FieldText(gain);
    if (!values.empty())
        throw std::invalid_argument("--user: " + std::string(type.name) + " takes no " + values.begin()->first + " in \"" +
                                    text + "\"");
    // The entry window decides between the notch types by wz against wp; a type named here
    // must be the one the frequencies give.
    if (w.size() > 1) {
        const std::string given = type.name;
        const std::string from = w[1] > w[0] ? "slpn" : w[1] < w[0] ? "shpn" : "sn";
        if (given != from)
            throw std::invalid_argument("--user: wz " + std::string(w[1] > w[0] ? "above" : w[1] < w[0] ? "below" : "equal to") +
                                        " wp makes a " + from + " stage, not " + given + ", in \"" + text + "\"");
    }
    return input;
}

}  // namespace tavrel::cli
