#pragma once
// The observer of the tests: keeps what a print run shows the user, in order.
#include "output/print_job.h"

#include <string>
#include <vector>

namespace testing_support {

class PrintLog : public output::PrintObserver {
public:
    std::vector<std::string> log;  // "open", "close", "busy", "idle" and status texts
    std::vector<std::string> statuses;
    std::vector<std::string> alerts;
    std::vector<document::AlertIcon> alertIcons;  // the icon of each alert

    void statusText(const std::string& text) override
    {
        log.push_back(text);
        statuses.push_back(text);
    }
    void jobOpened() override { log.push_back("open"); }
    void jobClosed() override { log.push_back("close"); }
    void busy(bool on) override { log.push_back(on ? "busy" : "idle"); }
    void alert(document::AlertIcon icon, const std::string& text) override
    {
        alertIcons.push_back(icon);
        alerts.push_back(text);
    }
};

}  // namespace testing_support
