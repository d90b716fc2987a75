#include <dlfcn.h>
#include <gtest/gtest.h>

#include "qorlib.h"

TEST(Exports, LegacyTransportEntriesReturnTheirFixedValues) {
    EXPECT_EQ(qor_change_retry_timeout(1, 2, 3), 0);
    EXPECT_EQ(qor_change_timeout(0, 0, 0), 0);
    EXPECT_EQ(qor_clnt_perror(7, 8), 0);
    EXPECT_EQ(qor_free_result(1, 1, 1), 0);
    EXPECT_EQ(qor_open_transport(0, 0, 0), 1);
    EXPECT_EQ(qor_rpc_exit(5), 1);
    EXPECT_EQ(qor_rpc_init(5), 1);
    qor_close_transport(0);
    qor_xdr_freeprocs(0);
    qor_xdr_makeprocs(0);
}
