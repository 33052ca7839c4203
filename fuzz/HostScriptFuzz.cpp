// The host script: a script of any text plays safely against the host with
// the screen-saver page. Two kinds of line are changed first: a screenshot
// goes to one file of the unit root, and a wait of more than a minute is left
// out (the virtual clock would step through every timer firing on the way).
#include <sstream>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

std::string Playable(const std::string& script) {
    std::istringstream lines(script);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::string words = line.substr(0, line.find('#'));
        std::istringstream split(words);
        std::string command, argument, more;
        split >> command >> argument;
        const bool single = !(split >> more);
        if (command == "screenshot") {
            line = "screenshot " + PlatGetRoot() + "/script.png";
        } else if (command == "wait" && single) {
            try {
                if (std::stoll(argument, nullptr, 0) > 60000) continue;
            } catch (...) {
            }
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    static CKVTPageKit* kit = [] {
        auto* k = new CKVTPageKit();
        FuzzCheck(k->Load(u"ScreenSaverView.dll") != nullptr, "the screen-saver page is shown");
        return k;
    }();
    kit->RunScript(Playable(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
