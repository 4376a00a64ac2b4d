#pragma once

#include "net/NetError.h"
#include "net/Transport.h"
#include "support/NetStandIns.h"

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Client options that trust the test's own certificate authority.
inline net::TransportOptions trusting(const TestCa& ca, int timeoutMs = 10000)
{
    net::TransportOptions o;
    o.caFile = ca.caFile();
    o.timeoutMs = timeoutMs;
    return o;
}

// The kind of network failure a call ends in (and its text, when asked); a call that does not
// fail fails the test.
inline net::ErrorKind failureOf(const std::function<void()>& call, QString* text = nullptr)
{
    try {
        call();
    } catch (const net::NetError& e) {
        if (text)
            *text = e.text();
        return e.kind();
    }
    ADD_FAILURE() << "no NetError thrown";
    return net::ErrorKind::Other;
}

} // namespace testsupport
