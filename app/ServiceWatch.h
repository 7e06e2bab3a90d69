#pragma once

#include <mutex>
#include <string>
#include <vector>

// The service calls that failed on their way (refused, timed out, cut off), as the HTTP client's
// log reports them. The system answers such a failure quietly (the menu enables its buttons as
// if the check had passed), so the runner reads the log to say what really happened.
class ServiceWatch {
public:
    // A line of the engine's log; from any thread.
    void onLog(const std::string& line);
    // The first failure not yet taken of a call to an address under `serviceAddress`, as one
    // line ("the service's call version/check failed: the connection was refused"); "" for none.
    std::string takeFailure(const std::string& serviceAddress);

private:
    std::mutex mutex_;
    std::vector<std::string> failures_;  // the log lines, in order
};
