// SPDX-License-Identifier: MIT
// Running scenarios: each line's words through the command table, a failure ending its own
// scenario with the line, and the PASS/FAIL lines of a list of files.
#include "engine/scenario/ScenarioRunner.h"

#include <csignal>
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

namespace {

extern "C" void noteStop(int sig) { scenario::ScenarioSession::stopSignal = sig; }

// While the files run, SIGTERM and SIGINT stop the scenario at its next frame instead of the
// process where it stands, so its temporary data folder is removed; the process then ends by the
// same signal.
class StopBySignals {
public:
    StopBySignals() {
        scenario::ScenarioSession::stopSignal = 0;
        term_ = std::signal(SIGTERM, noteStop);
        int_ = std::signal(SIGINT, noteStop);
    }
    ~StopBySignals() { restore(); }
    StopBySignals(const StopBySignals&) = delete;
    StopBySignals& operator=(const StopBySignals&) = delete;
    void restore() {
        if (term_ != SIG_ERR) std::signal(SIGTERM, term_);
        if (int_ != SIG_ERR) std::signal(SIGINT, int_);
        term_ = int_ = SIG_ERR;
    }

private:
    void (*term_)(int) = SIG_ERR;
    void (*int_)(int) = SIG_ERR;
};

}  // namespace

int runScenarioFiles(const std::vector<std::string>& files, const EngineSetup& setup, const ScenarioOptions& options,
                     std::ostream& out) {
    int passed = 0, failed = 0;
    StopBySignals signals;
    for (const std::string& f : files) {
        if (scenario::ScenarioSession::stopSignal) break;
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
    if (const int sig = scenario::ScenarioSession::stopSignal) {
        out.flush();
        signals.restore();
        std::raise(sig);  // ends the process as the signal would have, now that nothing is left behind
        return 128 + sig;
    }
    return failed == 0 ? 0 : 1;
}

void writeScenarioHelp(std::ostream& out) { scenario::writeScenarioLanguage(out); }

}  // namespace lh
