#pragma once
// Where and how the remote's servers listen: on loopback, or on every interface when the network
// switch is on; the port theirs alone; a failure to listen told as the window tells it.
// Include after <boost/asio.hpp>, before anything that includes <windows.h>.
#include <boost/asio.hpp>

#include "remote/win/HttpServer.h"

#include <cstdint>

namespace vx::remote {

// 0.0.0.0 when `lan`, else 127.0.0.1.
boost::asio::ip::address ListeningAddress(bool lan);

template <typename Protocol>
typename Protocol::endpoint ListeningEndpoint(bool lan, std::uint16_t port) {
    return typename Protocol::endpoint(ListeningAddress(lan), port);
}

// PortInUse when the port is taken or not ours to take; None for no error.
ListenFailure ListenFailureOf(const boost::system::error_code& error);

// Opens and binds `socket` (a UDP socket or a TCP acceptor), then `finish(socket, error)` (listen,
// say); the error of the first step that fails, the socket closed again.
template <typename Socket, typename Finish>
boost::system::error_code OpenExclusive(Socket& socket, const typename Socket::endpoint_type& endpoint, Finish finish) {
    boost::system::error_code error;
    socket.open(endpoint.protocol(), error);
#ifdef SO_EXCLUSIVEADDRUSE
    // No other program may bind the same port beside us (Windows would let it otherwise).
    if (!error) {
        using ExclusiveAddressUse = boost::asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
        socket.set_option(ExclusiveAddressUse(true), error);
        error.clear();  // not every system offers it; binding decides
    }
#endif
    if (!error) socket.bind(endpoint, error);
    if (!error) finish(socket, error);
    if (error) {
        boost::system::error_code ignored;
        socket.close(ignored);
    }
    return error;
}

// Closes `socket` and opens it again with `open(socket, lan)` on the interfaces wanted; when that
// fails, on those it had. True when it listens as wanted.
template <typename Socket, typename Open>
bool Reopen(Socket& socket, bool had, bool wanted, Open open) {
    boost::system::error_code ignored;
    socket.close(ignored);
    if (!open(socket, wanted)) return true;
    open(socket, had);
    return false;
}

}  // namespace vx::remote
