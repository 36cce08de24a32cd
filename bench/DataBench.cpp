// Preference store writes and reads on a real file, and one uncached round of the value
// protection: Base64, PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes) and AES-256-CBC.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/data/Cipher.h"
#include "engine/data/PrefStore.h"

namespace {

using engine::Cipher;

// The value rises with each write (1, 2, 3 and so on), so no write repeats the number already
// stored.
void PrefsSetInt(benchmark::State& state) {
    // Declared before the store, so the folder outlives it: locals are destroyed in reverse order.
    const engine::test::TempDir dir("bench");
    engine::Log log;
    log.SetEchoToStderr(false);
    engine::PrefStore store(dir.path() / engine::PrefStore::kFileName, log);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.SetInt("cfs-level-", ++i));
    }
}
BENCHMARK(PrefsSetInt);

void PrefsGetInt(benchmark::State& state) {
    const engine::test::TempDir dir("bench");
    engine::Log log;
    log.SetEchoToStderr(false);
    engine::PrefStore store(dir.path() / engine::PrefStore::kFileName, log);
    // Fills the store first, so the lookup has to find its key among 100; key-42 holds 42.
    for (int i = 0; i < 100; ++i) store.SetInt("key-" + std::to_string(i), i);
    // Built outside the loop, so the timing covers the lookup and not the making of a string.
    const std::string key = "key-42";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(key));
    }
}
BENCHMARK(PrefsGetInt);

// The salt and the IV are the first 8 and 16 bytes of the password. The IV has to stay 16 bytes
// long, one AES block, whatever the password's length.
struct Protection {
    Cipher::Bytes password = Cipher::ToBytes("daily-reward-index");
    Cipher::Bytes salt = Cipher::ToBytes("daily-re");
    Cipher::Bytes iv = Cipher::ToBytes("daily-reward-ind");
};

void ProtectionRoundDecrypt(benchmark::State& state) {
    Protection p;
    auto key = Cipher::Pbkdf2HmacSha1(p.password, p.salt, 1000, 32);
    // The stored text is made once, untimed. Its 21 bytes are more than one 16-byte AES block, so
    // the cipher works on two.
    const std::string stored = Cipher::Base64Encode(
        *Cipher::Aes256CbcEncrypt(*key, p.iv, Cipher::ToBytes("12daily-reward-indexA")));
    for (auto _ : state) {
        auto cipher = Cipher::Base64Decode(stored);
        // Derived again in each round although the key is the same as above: the derivation is
        // part of the cost being measured.
        auto derived = Cipher::Pbkdf2HmacSha1(p.password, p.salt, 1000, 32);
        auto plain = Cipher::Aes256CbcDecrypt(*derived, p.iv, *cipher);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(ProtectionRoundDecrypt)->Unit(benchmark::kMicrosecond);

// The same steps in the writing direction: derive the key, encrypt, then encode. Only the
// conversion of the plain text to bytes stays outside the timing.
void ProtectionRoundEncrypt(benchmark::State& state) {
    Protection p;
    const Cipher::Bytes plain = Cipher::ToBytes("12daily-reward-indexA");
    for (auto _ : state) {
        auto derived = Cipher::Pbkdf2HmacSha1(p.password, p.salt, 1000, 32);
        std::string stored = Cipher::Base64Encode(*Cipher::Aes256CbcEncrypt(*derived, p.iv, plain));
        benchmark::DoNotOptimize(stored);
    }
}
BENCHMARK(ProtectionRoundEncrypt)->Unit(benchmark::kMicrosecond);

}  // namespace
