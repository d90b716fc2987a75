// The guard's report of the failure being handled.
#include "Guard.h"

#include "ClientError.h"
#include "ClientMessages.h"

namespace guard_detail {
void ReportCurrent() noexcept {
    try {
        throw;
    } catch (const ClientError& e) {
        ReportUnexpectedError(e);
    } catch (const std::exception& e) {
        ReportUnexpectedError(ClientError(ErrInternal, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        ReportUnexpectedError(ClientError::Internal());
    }
}
}  // namespace guard_detail
