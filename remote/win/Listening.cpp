#include "remote/win/Listening.h"

namespace vx::remote {

namespace asio = boost::asio;

asio::ip::address ListeningAddress(bool lan) {
    return lan ? asio::ip::address(asio::ip::address_v4::any()) : asio::ip::address(asio::ip::address_v4::loopback());
}

ListenFailure ListenFailureOf(const boost::system::error_code& error) {
    if (!error) return ListenFailure::None;
    return error == asio::error::address_in_use || error == asio::error::access_denied ? ListenFailure::PortInUse
                                                                                      : ListenFailure::Other;
}

}  // namespace vx::remote
