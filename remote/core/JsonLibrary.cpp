// Boost.JSON's compiled part, built once into the remote control's core.
#include <boost/json/src.hpp>
