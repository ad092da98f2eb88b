'''The foot controller's board on the mocked Bluetooth daemon.

Loaded with AddTemplate onto a mock already running the bluez5 template. Its parameters:
"table", a JSON text of the board's services and characteristics (identifiers and flags)
with the identifiers of the validation and LED characteristics, and "key", the board's
validation key as hex. The board advertises its services, connects (unless told to refuse),
then announces its attribute objects and resolves its services; it answers reads, writes
and subscriptions, checks a validation answer against a fresh challenge (a refusal is the
attribute protocol's error 0x80), and notifies what the test asks. Writes are kept for the
test to read. On demand a write never answers, or the device vanishes while one is made.
'''

import json
import random
import time

import dbus

from dbusmock import OBJECT_MANAGER_IFACE, mockobject

BOARD_IFACE = 'org.tonewell.BoardMock'
DEVICE_IFACE = 'org.bluez.Device1'
SERVICE_IFACE = 'org.bluez.GattService1'
CHARACTERISTIC_IFACE = 'org.bluez.GattCharacteristic1'
DESCRIPTOR_IFACE = 'org.bluez.GattDescriptor1'
CLIENT_CONFIGURATION = '00002902-0000-1000-8000-00805f9b34fb'


def load(mock, parameters):
    mock.board_table = json.loads(str(parameters['table']))
    mock.board_key = bytes.fromhex(str(parameters['key']))
    mock.board_writes = []
    mock.board_random = random.Random(1)


def manager():
    return mockobject.objects['/']


def board_of(path):
    '''The device object a GATT path belongs to.'''
    return mockobject.objects['/'.join(str(path).split('/')[:5])]


def changed(obj, interface, properties):
    for name, value in properties.items():
        obj.props[interface][name] = value
    obj.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [
        interface, {k: v for k, v in properties.items()}, []])


def byte_array(data):
    return dbus.Array([dbus.Byte(b) for b in data], signature='y')


def draw_challenge(device):
    device.challenge = bytes(manager().board_random.randrange(256) for _ in range(20))
    validation = device.characteristic_paths.get(manager().board_table['validation'].lower())
    if validation:
        mockobject.objects[validation].props[CHARACTERISTIC_IFACE]['Value'] = byte_array(device.challenge)


def read_value(characteristic, _options):
    return characteristic.props[CHARACTERISTIC_IFACE]['Value']


def write_value(characteristic, value, options):
    device = board_of(characteristic.path)
    data = bytes(value)
    uuid = str(characteristic.props[CHARACTERISTIC_IFACE]['UUID']).lower()
    table = manager().board_table
    manager().board_writes.append((uuid, data, str(options.get('type', ''))))
    if device.hang_writes:
        time.sleep(device.hang_writes)
        return
    if device.vanish_on_write:
        remove_board(device.path)
        raise dbus.exceptions.DBusException('Not connected', name='org.bluez.Error.NotConnected')
    if uuid == table['validation'].lower():
        expected = bytes(c ^ k for c, k in zip(device.challenge, manager().board_key))
        draw_challenge(device)
        if data != expected:
            raise dbus.exceptions.DBusException('Operation failed with ATT error: 0x80',
                                                name='org.bluez.Error.Failed')
        return
    if uuid == table['leds'].lower() and len(data) >= 2 and data[0] < 4:
        bit = 1 << data[0]
        device.leds_status = device.leds_status | bit if data[1] == 0xFF else device.leds_status & ~bit
        status = device.characteristic_paths.get(table['ledsStatus'].lower())
        if status:
            mockobject.objects[status].props[CHARACTERISTIC_IFACE]['Value'] = byte_array([device.leds_status])
    characteristic.props[CHARACTERISTIC_IFACE]['Value'] = byte_array(data)


def start_notify(characteristic):
    changed(characteristic, CHARACTERISTIC_IFACE, {'Notifying': dbus.Boolean(True, variant_level=1)})


def stop_notify(characteristic):
    changed(characteristic, CHARACTERISTIC_IFACE, {'Notifying': dbus.Boolean(False, variant_level=1)})


def read_descriptor(descriptor, _options):
    return descriptor.props[DESCRIPTOR_IFACE]['Value']


def write_descriptor(descriptor, value, _options):
    descriptor.props[DESCRIPTOR_IFACE]['Value'] = byte_array(bytes(value))


def announce(path, interface, properties):
    manager().EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesAdded', 'oa{sa{sv}}', [
        dbus.ObjectPath(path), {interface: properties}])


def add_attributes(device):
    '''The attribute objects, in handle order, as the daemon announces them once connected.'''
    handle = 0x0010
    device.characteristic_paths = {}
    device.attribute_paths = []
    for service in manager().board_table['services']:
        service_path = f'{device.path}/service{handle:04x}'
        handle += 1
        properties = {
            'UUID': dbus.String(service['uuid'].lower(), variant_level=1),
            'Device': dbus.ObjectPath(device.path, variant_level=1),
            'Primary': dbus.Boolean(True, variant_level=1),
            'Includes': dbus.Array([], signature='o', variant_level=1),
        }
        device.AddObject(service_path, SERVICE_IFACE, properties, [])
        device.attribute_paths.append((service_path, SERVICE_IFACE))
        announce(service_path, SERVICE_IFACE, properties)
        for characteristic in service['characteristics']:
            path = f'{service_path}/char{handle:04x}'
            handle += 2
            properties = {
                'UUID': dbus.String(characteristic['uuid'].lower(), variant_level=1),
                'Service': dbus.ObjectPath(service_path, variant_level=1),
                'Flags': dbus.Array(characteristic['flags'], signature='s', variant_level=1),
                'Value': dbus.Array(bytes.fromhex(characteristic.get('value', '')), signature='y', variant_level=1),
                'Notifying': dbus.Boolean(False, variant_level=1),
            }
            device.AddObject(path, CHARACTERISTIC_IFACE, properties, [
                ('ReadValue', 'a{sv}', 'ay', read_value),
                ('WriteValue', 'aya{sv}', '', write_value),
                ('StartNotify', '', '', start_notify),
                ('StopNotify', '', '', stop_notify),
            ])
            device.attribute_paths.append((path, CHARACTERISTIC_IFACE))
            device.characteristic_paths[characteristic['uuid'].lower()] = path
            announce(path, CHARACTERISTIC_IFACE, properties)
            if 'notify' in characteristic['flags']:
                descriptor_path = f'{path}/desc{handle:04x}'
                handle += 1
                properties = {
                    'UUID': dbus.String(CLIENT_CONFIGURATION, variant_level=1),
                    'Characteristic': dbus.ObjectPath(path, variant_level=1),
                    'Value': dbus.Array([0, 0], signature='y', variant_level=1),
                }
                device.AddObject(descriptor_path, DESCRIPTOR_IFACE, properties, [
                    ('ReadValue', 'a{sv}', 'ay', read_descriptor),
                    ('WriteValue', 'aya{sv}', '', write_descriptor),
                ])
                device.attribute_paths.append((descriptor_path, DESCRIPTOR_IFACE))
                announce(descriptor_path, DESCRIPTOR_IFACE, properties)


def remove_attributes(device):
    for path, interface in reversed(device.attribute_paths):
        device.RemoveObject(path)
        manager().EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas', [dbus.ObjectPath(path), [interface]])
    device.attribute_paths = []
    device.characteristic_paths = {}


def remove_board(path):
    device = mockobject.objects[path]
    remove_attributes(device)
    device.RemoveObject(path)
    manager().EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas', [dbus.ObjectPath(path), [DEVICE_IFACE]])


def connect(device):
    if device.refuse_connect:
        raise dbus.exceptions.DBusException('le-connection-abort-by-local', name='org.bluez.Error.Failed')
    if device.props[DEVICE_IFACE]['Connected']:
        raise dbus.exceptions.DBusException('Already Connected', name='org.bluez.Error.AlreadyConnected')
    changed(device, DEVICE_IFACE, {'Connected': dbus.Boolean(True, variant_level=1)})
    add_attributes(device)
    draw_challenge(device)
    changed(device, DEVICE_IFACE, {'ServicesResolved': dbus.Boolean(True, variant_level=1)})


def disconnect(device):
    if not device.props[DEVICE_IFACE]['Connected']:
        raise dbus.exceptions.DBusException('Not Connected', name='org.bluez.Error.NotConnected')
    changed(device, DEVICE_IFACE, {'ServicesResolved': dbus.Boolean(False, variant_level=1)})
    remove_attributes(device)
    changed(device, DEVICE_IFACE, {'Connected': dbus.Boolean(False, variant_level=1)})


@dbus.service.method(BOARD_IFACE, in_signature='sssn', out_signature='o')
def AddBoard(self, adapter, address, name, rssi):
    '''A board advertising its services, seen by the adapter ("hci0").'''
    path = f'/org/bluez/{adapter}/dev_' + address.replace(':', '_').upper()
    properties = {
        'Address': dbus.String(address, variant_level=1),
        'AddressType': dbus.String('random', variant_level=1),
        'Name': dbus.String(name, variant_level=1),
        'Alias': dbus.String(name, variant_level=1),
        'Adapter': dbus.ObjectPath(f'/org/bluez/{adapter}', variant_level=1),
        'UUIDs': dbus.Array([s['uuid'].lower() for s in self.board_table['services']], signature='s',
                            variant_level=1),
        'RSSI': dbus.Int16(rssi, variant_level=1),
        'ManufacturerData': dbus.Dictionary({dbus.UInt16(0x0A12): dbus.Array([1, 2], signature='y')},
                                            signature='qv', variant_level=1),
        'Paired': dbus.Boolean(False, variant_level=1),
        'Connected': dbus.Boolean(False, variant_level=1),
        'ServicesResolved': dbus.Boolean(False, variant_level=1),
    }
    self.AddObject(path, DEVICE_IFACE, properties, [
        ('Connect', '', '', connect),
        ('Disconnect', '', '', disconnect),
    ])
    device = mockobject.objects[path]
    device.refuse_connect = False
    device.hang_writes = 0.0
    device.vanish_on_write = False
    device.leds_status = 0
    device.challenge = bytes(20)
    device.attribute_paths = []
    device.characteristic_paths = {}
    announce(path, DEVICE_IFACE, properties)
    return path


@dbus.service.method(BOARD_IFACE, in_signature='obbd', out_signature='')
def SetFaults(_self, path, refuse_connect, vanish_on_write, hang_writes):
    '''Connect refused; the device gone while a write is made; writes that answer only after
    this many seconds (0: at once).'''
    device = mockobject.objects[path]
    device.refuse_connect = bool(refuse_connect)
    device.vanish_on_write = bool(vanish_on_write)
    device.hang_writes = float(hang_writes)


@dbus.service.method(BOARD_IFACE, in_signature='o', out_signature='')
def RemoveBoard(_self, path):
    remove_board(path)


@dbus.service.method(BOARD_IFACE, in_signature='osay', out_signature='')
def Notify(_self, path, uuid, value):
    '''The characteristic takes the value; a subscriber hears it.'''
    characteristic = mockobject.objects[mockobject.objects[path].characteristic_paths[uuid.lower()]]
    changed(characteristic, CHARACTERISTIC_IFACE, {'Value': dbus.Array(value, signature='y', variant_level=1)})


@dbus.service.method(BOARD_IFACE, in_signature='', out_signature='a(says)')
def Writes(self):
    '''Every write that reached a board, in order: the characteristic, the bytes, the type.'''
    return dbus.Array([(u, byte_array(d), t) for u, d, t in self.board_writes], signature='(says)')
