// SPDX-License-Identifier: MIT
// Running scenarios: each line's words through the command table, a failure ending its own
// scenario with the line, and the PASS/FAIL lines of a list of files.
#include "engine/scenario/ScenarioRunner.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "engine/scenario/ScenarioCommands.h"
#include "engine/scenario/ScenarioExpressions.h"
#include "engine/scenario/ScenarioFailure.h"
#include "engine/scenario/ScenarioParser.h"
#include "engine/scenario/ScenarioSession.h"

namespace lh {

ScenarioResult runScenarioText(const std::string& text, const EngineSetup& setup, const ScenarioOptions& options) {
    using namespace scenario;
    ScenarioResult r;
    int lineNo = 0;
    try {
        ScenarioSession session(setup, options);
        ScenarioExpressions expressions(session);
        std::istringstream in(text);
        std::string line;
        try {
            while (std::getline(in, line)) {
                ++lineNo;
                Words words = splitWords(line);
                if (words.empty()) continue;
                runCommand(session, expressions, words);
            }
        } catch (const ScenarioFailure& f) {
            r.line = lineNo;
            r.message = f.message;
            std::string errs = session.recentErrors(3);
            if (!errs.empty()) r.message += "\n" + errs.substr(0, errs.size() - 1);
            return r;
        } catch (const std::exception& e) {
            r.line = lineNo;
            r.message = std::string("error: ") + e.what();
            return r;
        }
    } catch (const ScenarioFailure& f) {
        // The session could not start (no data folder): the scenario fails before its first line.
        r.line = lineNo;
        r.message = f.message;
        return r;
    }
    r.passed = true;
    return r;
}

int runScenarioFiles(const std::vector<std::string>& files, const EngineSetup& setup, const ScenarioOptions& options,
                     std::ostream& out) {
    int passed = 0, failed = 0;
    for (const std::string& f : files) {
        std::ifstream in(f);
        if (!in) {
            out << "FAIL " << f << ":0: cannot open the scenario file\n";
            ++failed;
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        ScenarioResult r = runScenarioText(ss.str(), setup, options);
        if (r.passed) {
            out << "PASS " << f << "\n";
            ++passed;
        } else {
            out << "FAIL " << f << ":" << r.line << ": " << r.message << "\n";
            ++failed;
        }
        out.flush();
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

void writeScenarioHelp(std::ostream& out) { scenario::writeScenarioLanguage(out); }

}  // namespace lh
