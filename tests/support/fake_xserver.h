// An X server of the test's own on 127.0.0.1 that takes connections and
// answers as the test asks: never (a stopped or hung server, a forwarded
// display over a dead link), with a refusal and its reason, or by closing
// at once. The display check's cases, with no X server of the machine's.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class FakeXServer {
public:
    enum class Reply { Never, Refuse, Close };

    // Listens on the first free display number from a number of the
    // process's own on; throws std::runtime_error when none is free.
    explicit FakeXServer(Reply reply);
    ~FakeXServer();
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

    // The display's name, "127.0.0.1:N".
    const std::string& display() const { return display_; }
    // For Never: whether a client's connection waits to be taken within
    // withinMs (the client waits for the server's answer).
    bool clientWaiting(int withinMs) const;

    // The reason a refusal gives.
    static constexpr const char* kReason = "No protocol specified\n";

private:
    void serve();

    Reply reply_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::string display_;
    std::thread server_;
};
