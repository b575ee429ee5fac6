#pragma once
// Where one song resource comes from.
enum class AddressType {
  Http = 0,   // the content server, kept in the disk cache
  Local = 1,  // a built-in asset loaded by address
};
