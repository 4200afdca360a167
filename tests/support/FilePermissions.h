// File permissions that bind the test also when it runs as root (as CI does): while a
// BoundByPermissions lives, this thread has no power to read or write past a file's mode.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class BoundByPermissions {
public:
    BoundByPermissions() { Set(false); }
    ~BoundByPermissions() { Set(true); }
    BoundByPermissions(const BoundByPermissions&) = delete;
    BoundByPermissions& operator=(const BoundByPermissions&) = delete;

private:
    // Capabilities are per thread: the files are opened on this one.
    static void Set(bool override)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
        if (syscall(SYS_capget, &header, data) != 0)
            return;
        const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (override)
            data[0].effective |= bits & data[0].permitted;
        else
            data[0].effective &= ~bits;
        syscall(SYS_capset, &header, data);
    }
};

} // namespace testsupport
