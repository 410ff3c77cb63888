<?xml version="1.0" encoding="UTF-8"?>
<Korvid version="4.0">
  <Universes>
    <Universe>
      <Generic ID="12" Name="Stage" Universe_Type="1" Location="" Description="Universe" Universe_Color="(80,73,177)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="3" Name="FOH" Universe_Type="0" Location="" Description="Universe" Universe_Color="(80,73,177)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="7" Name="Truss" Universe_Type="2" Location="" Description="Universe" Universe_Color="(80,73,177)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="18" Name="12 Art-Net" Universe_Type="1" Location="" Description="Universe" Universe_Color="(255,0,0)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="50.00" y="50.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="7" Name="7 sACN" Universe_Type="0" Location="" Description="Universe" Universe_Color="(0,255,0)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="100.00" y="50.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
    <Universe>
      <Generic ID="1" Name="01 Art-Net" Universe_Type="1" Location="" Description="Universe" Universe_Color="(0,0,255)"/>
      <Plan_view Color="(80,73,177)">
        <Position x="150.00" y="50.00"/>
      </Plan_view>
      <Universe_Logging Enable_Logging="True" Minimum_Log_Time="300"/>
      <Muliple_Senders Expected_Senders="1"/>
    </Universe>
  </Universes>
  <NetworkItems>
    <NetworkItem>
      <Generic ID="9" Name="ZYR Korvid node2" IP_Address="10.0.0.9" Description="Network Item" Item_Type="ZYR Korvid node2" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="1" Backlight="0"/>
      <Port>
        <Port_2 Type="Input" Mode="Normal">
          <InputUniverse UniverseID="3" UniverseType="sACN" UniversePriority="100" UnicastIP="0.0.0.0"/>
        </Port_2>
        <Port_1 Type="Output" Mode="Softpatch">
          <Secondary UniverseID="-1" UniverseType="Art-Net"/>
          <Primary UniverseID="18" UniverseType="Art-Net"/>
          <Channel_Settings Name="">
            <Output Channel="1" Primary="512" Secondary="F0" Merge="Primary"/>
            <Output Channel="2" Primary="511" Secondary="F0" Merge="Primary"/>
            <Output Channel="3" Primary="510" Secondary="F0" Merge="Primary"/>
            <Output Channel="4" Primary="509" Secondary="F0" Merge="Primary"/>
            <Output Channel="5" Primary="508" Secondary="F0" Merge="Primary"/>
            <Output Channel="6" Primary="507" Secondary="F0" Merge="Primary"/>
            <Output Channel="7" Primary="506" Secondary="F0" Merge="Primary"/>
            <Output Channel="8" Primary="505" Secondary="F0" Merge="Primary"/>
            <Output Channel="9" Primary="504" Secondary="F0" Merge="Primary"/>
            <Output Channel="10" Primary="503" Secondary="F0" Merge="Primary"/>
            <Output Channel="11" Primary="502" Secondary="F0" Merge="Primary"/>
            <Output Channel="12" Primary="501" Secondary="F0" Merge="Primary"/>
            <Output Channel="13" Primary="500" Secondary="F0" Merge="Primary"/>
            <Output Channel="14" Primary="499" Secondary="F0" Merge="Primary"/>
            <Output Channel="15" Primary="498" Secondary="F0" Merge="Primary"/>
            <Output Channel="16" Primary="497" Secondary="F0" Merge="Primary"/>
            <Output Channel="17" Primary="496" Secondary="F0" Merge="Primary"/>
            <Output Channel="18" Primary="495" Secondary="F0" Merge="Primary"/>
            <Output Channel="19" Primary="494" Secondary="F0" Merge="Primary"/>
            <Output Channel="20" Primary="493" Secondary="F0" Merge="Primary"/>
            <Output Channel="21" Primary="492" Secondary="F0" Merge="Primary"/>
            <Output Channel="22" Primary="491" Secondary="F0" Merge="Primary"/>
            <Output Channel="23" Primary="490" Secondary="F0" Merge="Primary"/>
            <Output Channel="24" Primary="489" Secondary="F0" Merge="Primary"/>
            <Output Channel="25" Primary="488" Secondary="F0" Merge="Primary"/>
            <Output Channel="26" Primary="487" Secondary="F0" Merge="Primary"/>
            <Output Channel="27" Primary="486" Secondary="F0" Merge="Primary"/>
            <Output Channel="28" Primary="485" Secondary="F0" Merge="Primary"/>
            <Output Channel="29" Primary="484" Secondary="F0" Merge="Primary"/>
            <Output Channel="30" Primary="483" Secondary="F0" Merge="Primary"/>
            <Output Channel="31" Primary="482" Secondary="F0" Merge="Primary"/>
            <Output Channel="32" Primary="481" Secondary="F0" Merge="Primary"/>
            <Output Channel="33" Primary="480" Secondary="F0" Merge="Primary"/>
            <Output Channel="34" Primary="479" Secondary="F0" Merge="Primary"/>
            <Output Channel="35" Primary="478" Secondary="F0" Merge="Primary"/>
            <Output Channel="36" Primary="477" Secondary="F0" Merge="Primary"/>
            <Output Channel="37" Primary="476" Secondary="F0" Merge="Primary"/>
            <Output Channel="38" Primary="475" Secondary="F0" Merge="Primary"/>
            <Output Channel="39" Primary="474" Secondary="F0" Merge="Primary"/>
            <Output Channel="40" Primary="473" Secondary="F0" Merge="Primary"/>
            <Output Channel="41" Primary="472" Secondary="F0" Merge="Primary"/>
            <Output Channel="42" Primary="471" Secondary="F0" Merge="Primary"/>
            <Output Channel="43" Primary="470" Secondary="F0" Merge="Primary"/>
            <Output Channel="44" Primary="469" Secondary="F0" Merge="Primary"/>
            <Output Channel="45" Primary="468" Secondary="F0" Merge="Primary"/>
            <Output Channel="46" Primary="467" Secondary="F0" Merge="Primary"/>
            <Output Channel="47" Primary="466" Secondary="F0" Merge="Primary"/>
            <Output Channel="48" Primary="465" Secondary="F0" Merge="Primary"/>
            <Output Channel="49" Primary="464" Secondary="F0" Merge="Primary"/>
            <Output Channel="50" Primary="463" Secondary="F0" Merge="Primary"/>
            <Output Channel="51" Primary="462" Secondary="F0" Merge="Primary"/>
            <Output Channel="52" Primary="461" Secondary="F0" Merge="Primary"/>
            <Output Channel="53" Primary="460" Secondary="F0" Merge="Primary"/>
            <Output Channel="54" Primary="459" Secondary="F0" Merge="Primary"/>
            <Output Channel="55" Primary="458" Secondary="F0" Merge="Primary"/>
            <Output Channel="56" Primary="457" Secondary="F0" Merge="Primary"/>
            <Output Channel="57" Primary="456" Secondary="F0" Merge="Primary"/>
            <Output Channel="58" Primary="455" Secondary="F0" Merge="Primary"/>
            <Output Channel="59" Primary="454" Secondary="F0" Merge="Primary"/>
            <Output Channel="60" Primary="453" Secondary="F0" Merge="Primary"/>
            <Output Channel="61" Primary="452" Secondary="F0" Merge="Primary"/>
            <Output Channel="62" Primary="451" Secondary="F0" Merge="Primary"/>
            <Output Channel="63" Primary="450" Secondary="F0" Merge="Primary"/>
            <Output Channel="64" Primary="449" Secondary="F0" Merge="Primary"/>
            <Output Channel="65" Primary="448" Secondary="F0" Merge="Primary"/>
            <Output Channel="66" Primary="447" Secondary="F0" Merge="Primary"/>
            <Output Channel="67" Primary="446" Secondary="F0" Merge="Primary"/>
            <Output Channel="68" Primary="445" Secondary="F0" Merge="Primary"/>
            <Output Channel="69" Primary="444" Secondary="F0" Merge="Primary"/>
            <Output Channel="70" Primary="443" Secondary="F0" Merge="Primary"/>
            <Output Channel="71" Primary="442" Secondary="F0" Merge="Primary"/>
            <Output Channel="72" Primary="441" Secondary="F0" Merge="Primary"/>
            <Output Channel="73" Primary="440" Secondary="F0" Merge="Primary"/>
            <Output Channel="74" Primary="439" Secondary="F0" Merge="Primary"/>
            <Output Channel="75" Primary="438" Secondary="F0" Merge="Primary"/>
            <Output Channel="76" Primary="437" Secondary="F0" Merge="Primary"/>
            <Output Channel="77" Primary="436" Secondary="F0" Merge="Primary"/>
            <Output Channel="78" Primary="435" Secondary="F0" Merge="Primary"/>
            <Output Channel="79" Primary="434" Secondary="F0" Merge="Primary"/>
            <Output Channel="80" Primary="433" Secondary="F0" Merge="Primary"/>
            <Output Channel="81" Primary="432" Secondary="F0" Merge="Primary"/>
            <Output Channel="82" Primary="431" Secondary="F0" Merge="Primary"/>
            <Output Channel="83" Primary="430" Secondary="F0" Merge="Primary"/>
            <Output Channel="84" Primary="429" Secondary="F0" Merge="Primary"/>
            <Output Channel="85" Primary="428" Secondary="F0" Merge="Primary"/>
            <Output Channel="86" Primary="427" Secondary="F0" Merge="Primary"/>
            <Output Channel="87" Primary="426" Secondary="F0" Merge="Primary"/>
            <Output Channel="88" Primary="425" Secondary="F0" Merge="Primary"/>
            <Output Channel="89" Primary="424" Secondary="F0" Merge="Primary"/>
            <Output Channel="90" Primary="423" Secondary="F0" Merge="Primary"/>
            <Output Channel="91" Primary="422" Secondary="F0" Merge="Primary"/>
            <Output Channel="92" Primary="421" Secondary="F0" Merge="Primary"/>
            <Output Channel="93" Primary="420" Secondary="F0" Merge="Primary"/>
            <Output Channel="94" Primary="419" Secondary="F0" Merge="Primary"/>
            <Output Channel="95" Primary="418" Secondary="F0" Merge="Primary"/>
            <Output Channel="96" Primary="417" Secondary="F0" Merge="Primary"/>
            <Output Channel="97" Primary="416" Secondary="F0" Merge="Primary"/>
            <Output Channel="98" Primary="415" Secondary="F0" Merge="Primary"/>
            <Output Channel="99" Primary="414" Secondary="F0" Merge="Primary"/>
            <Output Channel="100" Primary="413" Secondary="F0" Merge="Primary"/>
            <Output Channel="101" Primary="412" Secondary="F0" Merge="Primary"/>
            <Output Channel="102" Primary="411" Secondary="F0" Merge="Primary"/>
            <Output Channel="103" Primary="410" Secondary="F0" Merge="Primary"/>
            <Output Channel="104" Primary="409" Secondary="F0" Merge="Primary"/>
            <Output Channel="105" Primary="408" Secondary="F0" Merge="Primary"/>
            <Output Channel="106" Primary="407" Secondary="F0" Merge="Primary"/>
            <Output Channel="107" Primary="406" Secondary="F0" Merge="Primary"/>
            <Output Channel="108" Primary="405" Secondary="F0" Merge="Primary"/>
            <Output Channel="109" Primary="404" Secondary="F0" Merge="Primary"/>
            <Output Channel="110" Primary="403" Secondary="F0" Merge="Primary"/>
            <Output Channel="111" Primary="402" Secondary="F0" Merge="Primary"/>
            <Output Channel="112" Primary="401" Secondary="F0" Merge="Primary"/>
            <Output Channel="113" Primary="400" Secondary="F0" Merge="Primary"/>
            <Output Channel="114" Primary="399" Secondary="F0" Merge="Primary"/>
            <Output Channel="115" Primary="398" Secondary="F0" Merge="Primary"/>
            <Output Channel="116" Primary="397" Secondary="F0" Merge="Primary"/>
            <Output Channel="117" Primary="396" Secondary="F0" Merge="Primary"/>
            <Output Channel="118" Primary="395" Secondary="F0" Merge="Primary"/>
            <Output Channel="119" Primary="394" Secondary="F0" Merge="Primary"/>
            <Output Channel="120" Primary="393" Secondary="F0" Merge="Primary"/>
            <Output Channel="121" Primary="392" Secondary="F0" Merge="Primary"/>
            <Output Channel="122" Primary="391" Secondary="F0" Merge="Primary"/>
            <Output Channel="123" Primary="390" Secondary="F0" Merge="Primary"/>
            <Output Channel="124" Primary="389" Secondary="F0" Merge="Primary"/>
            <Output Channel="125" Primary="388" Secondary="F0" Merge="Primary"/>
            <Output Channel="126" Primary="387" Secondary="F0" Merge="Primary"/>
            <Output Channel="127" Primary="386" Secondary="F0" Merge="Primary"/>
            <Output Channel="128" Primary="385" Secondary="F0" Merge="Primary"/>
            <Output Channel="129" Primary="384" Secondary="F0" Merge="Primary"/>
            <Output Channel="130" Primary="383" Secondary="F0" Merge="Primary"/>
            <Output Channel="131" Primary="382" Secondary="F0" Merge="Primary"/>
            <Output Channel="132" Primary="381" Secondary="F0" Merge="Primary"/>
            <Output Channel="133" Primary="380" Secondary="F0" Merge="Primary"/>
            <Output Channel="134" Primary="379" Secondary="F0" Merge="Primary"/>
            <Output Channel="135" Primary="378" Secondary="F0" Merge="Primary"/>
            <Output Channel="136" Primary="377" Secondary="F0" Merge="Primary"/>
            <Output Channel="137" Primary="376" Secondary="F0" Merge="Primary"/>
            <Output Channel="138" Primary="375" Secondary="F0" Merge="Primary"/>
            <Output Channel="139" Primary="374" Secondary="F0" Merge="Primary"/>
            <Output Channel="140" Primary="373" Secondary="F0" Merge="Primary"/>
            <Output Channel="141" Primary="372" Secondary="F0" Merge="Primary"/>
            <Output Channel="142" Primary="371" Secondary="F0" Merge="Primary"/>
            <Output Channel="143" Primary="370" Secondary="F0" Merge="Primary"/>
            <Output Channel="144" Primary="369" Secondary="F0" Merge="Primary"/>
            <Output Channel="145" Primary="368" Secondary="F0" Merge="Primary"/>
            <Output Channel="146" Primary="367" Secondary="F0" Merge="Primary"/>
            <Output Channel="147" Primary="366" Secondary="F0" Merge="Primary"/>
            <Output Channel="148" Primary="365" Secondary="F0" Merge="Primary"/>
            <Output Channel="149" Primary="364" Secondary="F0" Merge="Primary"/>
            <Output Channel="150" Primary="363" Secondary="F0" Merge="Primary"/>
            <Output Channel="151" Primary="362" Secondary="F0" Merge="Primary"/>
            <Output Channel="152" Primary="361" Secondary="F0" Merge="Primary"/>
            <Output Channel="153" Primary="360" Secondary="F0" Merge="Primary"/>
            <Output Channel="154" Primary="359" Secondary="F0" Merge="Primary"/>
            <Output Channel="155" Primary="358" Secondary="F0" Merge="Primary"/>
            <Output Channel="156" Primary="357" Secondary="F0" Merge="Primary"/>
            <Output Channel="157" Primary="356" Secondary="F0" Merge="Primary"/>
            <Output Channel="158" Primary="355" Secondary="F0" Merge="Primary"/>
            <Output Channel="159" Primary="354" Secondary="F0" Merge="Primary"/>
            <Output Channel="160" Primary="353" Secondary="F0" Merge="Primary"/>
            <Output Channel="161" Primary="352" Secondary="F0" Merge="Primary"/>
            <Output Channel="162" Primary="351" Secondary="F0" Merge="Primary"/>
            <Output Channel="163" Primary="350" Secondary="F0" Merge="Primary"/>
            <Output Channel="164" Primary="349" Secondary="F0" Merge="Primary"/>
            <Output Channel="165" Primary="348" Secondary="F0" Merge="Primary"/>
            <Output Channel="166" Primary="347" Secondary="F0" Merge="Primary"/>
            <Output Channel="167" Primary="346" Secondary="F0" Merge="Primary"/>
            <Output Channel="168" Primary="345" Secondary="F0" Merge="Primary"/>
            <Output Channel="169" Primary="344" Secondary="F0" Merge="Primary"/>
            <Output Channel="170" Primary="343" Secondary="F0" Merge="Primary"/>
            <Output Channel="171" Primary="342" Secondary="F0" Merge="Primary"/>
            <Output Channel="172" Primary="341" Secondary="F0" Merge="Primary"/>
            <Output Channel="173" Primary="340" Secondary="F0" Merge="Primary"/>
            <Output Channel="174" Primary="339" Secondary="F0" Merge="Primary"/>
            <Output Channel="175" Primary="338" Secondary="F0" Merge="Primary"/>
            <Output Channel="176" Primary="337" Secondary="F0" Merge="Primary"/>
            <Output Channel="177" Primary="336" Secondary="F0" Merge="Primary"/>
            <Output Channel="178" Primary="335" Secondary="F0" Merge="Primary"/>
            <Output Channel="179" Primary="334" Secondary="F0" Merge="Primary"/>
            <Output Channel="180" Primary="333" Secondary="F0" Merge="Primary"/>
            <Output Channel="181" Primary="332" Secondary="F0" Merge="Primary"/>
            <Output Channel="182" Primary="331" Secondary="F0" Merge="Primary"/>
            <Output Channel="183" Primary="330" Secondary="F0" Merge="Primary"/>
            <Output Channel="184" Primary="329" Secondary="F0" Merge="Primary"/>
            <Output Channel="185" Primary="328" Secondary="F0" Merge="Primary"/>
            <Output Channel="186" Primary="327" Secondary="F0" Merge="Primary"/>
            <Output Channel="187" Primary="326" Secondary="F0" Merge="Primary"/>
            <Output Channel="188" Primary="325" Secondary="F0" Merge="Primary"/>
            <Output Channel="189" Primary="324" Secondary="F0" Merge="Primary"/>
            <Output Channel="190" Primary="323" Secondary="F0" Merge="Primary"/>
            <Output Channel="191" Primary="322" Secondary="F0" Merge="Primary"/>
            <Output Channel="192" Primary="321" Secondary="F0" Merge="Primary"/>
            <Output Channel="193" Primary="320" Secondary="F0" Merge="Primary"/>
            <Output Channel="194" Primary="319" Secondary="F0" Merge="Primary"/>
            <Output Channel="195" Primary="318" Secondary="F0" Merge="Primary"/>
            <Output Channel="196" Primary="317" Secondary="F0" Merge="Primary"/>
            <Output Channel="197" Primary="316" Secondary="F0" Merge="Primary"/>
            <Output Channel="198" Primary="315" Secondary="F0" Merge="Primary"/>
            <Output Channel="199" Primary="314" Secondary="F0" Merge="Primary"/>
            <Output Channel="200" Primary="313" Secondary="F0" Merge="Primary"/>
            <Output Channel="201" Primary="312" Secondary="F0" Merge="Primary"/>
            <Output Channel="202" Primary="311" Secondary="F0" Merge="Primary"/>
            <Output Channel="203" Primary="310" Secondary="F0" Merge="Primary"/>
            <Output Channel="204" Primary="309" Secondary="F0" Merge="Primary"/>
            <Output Channel="205" Primary="308" Secondary="F0" Merge="Primary"/>
            <Output Channel="206" Primary="307" Secondary="F0" Merge="Primary"/>
            <Output Channel="207" Primary="306" Secondary="F0" Merge="Primary"/>
            <Output Channel="208" Primary="305" Secondary="F0" Merge="Primary"/>
            <Output Channel="209" Primary="304" Secondary="F0" Merge="Primary"/>
            <Output Channel="210" Primary="303" Secondary="F0" Merge="Primary"/>
            <Output Channel="211" Primary="302" Secondary="F0" Merge="Primary"/>
            <Output Channel="212" Primary="301" Secondary="F0" Merge="Primary"/>
            <Output Channel="213" Primary="300" Secondary="F0" Merge="Primary"/>
            <Output Channel="214" Primary="299" Secondary="F0" Merge="Primary"/>
            <Output Channel="215" Primary="298" Secondary="F0" Merge="Primary"/>
            <Output Channel="216" Primary="297" Secondary="F0" Merge="Primary"/>
            <Output Channel="217" Primary="296" Secondary="F0" Merge="Primary"/>
            <Output Channel="218" Primary="295" Secondary="F0" Merge="Primary"/>
            <Output Channel="219" Primary="294" Secondary="F0" Merge="Primary"/>
            <Output Channel="220" Primary="293" Secondary="F0" Merge="Primary"/>
            <Output Channel="221" Primary="292" Secondary="F0" Merge="Primary"/>
            <Output Channel="222" Primary="291" Secondary="F0" Merge="Primary"/>
            <Output Channel="223" Primary="290" Secondary="F0" Merge="Primary"/>
            <Output Channel="224" Primary="289" Secondary="F0" Merge="Primary"/>
            <Output Channel="225" Primary="288" Secondary="F0" Merge="Primary"/>
            <Output Channel="226" Primary="287" Secondary="F0" Merge="Primary"/>
            <Output Channel="227" Primary="286" Secondary="F0" Merge="Primary"/>
            <Output Channel="228" Primary="285" Secondary="F0" Merge="Primary"/>
            <Output Channel="229" Primary="284" Secondary="F0" Merge="Primary"/>
            <Output Channel="230" Primary="283" Secondary="F0" Merge="Primary"/>
            <Output Channel="231" Primary="282" Secondary="F0" Merge="Primary"/>
            <Output Channel="232" Primary="281" Secondary="F0" Merge="Primary"/>
            <Output Channel="233" Primary="280" Secondary="F0" Merge="Primary"/>
            <Output Channel="234" Primary="279" Secondary="F0" Merge="Primary"/>
            <Output Channel="235" Primary="278" Secondary="F0" Merge="Primary"/>
            <Output Channel="236" Primary="277" Secondary="F0" Merge="Primary"/>
            <Output Channel="237" Primary="276" Secondary="F0" Merge="Primary"/>
            <Output Channel="238" Primary="275" Secondary="F0" Merge="Primary"/>
            <Output Channel="239" Primary="274" Secondary="F0" Merge="Primary"/>
            <Output Channel="240" Primary="273" Secondary="F0" Merge="Primary"/>
            <Output Channel="241" Primary="272" Secondary="F0" Merge="Primary"/>
            <Output Channel="242" Primary="271" Secondary="F0" Merge="Primary"/>
            <Output Channel="243" Primary="270" Secondary="F0" Merge="Primary"/>
            <Output Channel="244" Primary="269" Secondary="F0" Merge="Primary"/>
            <Output Channel="245" Primary="268" Secondary="F0" Merge="Primary"/>
            <Output Channel="246" Primary="267" Secondary="F0" Merge="Primary"/>
            <Output Channel="247" Primary="266" Secondary="F0" Merge="Primary"/>
            <Output Channel="248" Primary="265" Secondary="F0" Merge="Primary"/>
            <Output Channel="249" Primary="264" Secondary="F0" Merge="Primary"/>
            <Output Channel="250" Primary="263" Secondary="F0" Merge="Primary"/>
            <Output Channel="251" Primary="262" Secondary="F0" Merge="Primary"/>
            <Output Channel="252" Primary="261" Secondary="F0" Merge="Primary"/>
            <Output Channel="253" Primary="260" Secondary="F0" Merge="Primary"/>
            <Output Channel="254" Primary="259" Secondary="F0" Merge="Primary"/>
            <Output Channel="255" Primary="258" Secondary="F0" Merge="Primary"/>
            <Output Channel="256" Primary="257" Secondary="F0" Merge="Primary"/>
            <Output Channel="257" Primary="256" Secondary="F0" Merge="Primary"/>
            <Output Channel="258" Primary="255" Secondary="F0" Merge="Primary"/>
            <Output Channel="259" Primary="254" Secondary="F0" Merge="Primary"/>
            <Output Channel="260" Primary="253" Secondary="F0" Merge="Primary"/>
            <Output Channel="261" Primary="252" Secondary="F0" Merge="Primary"/>
            <Output Channel="262" Primary="251" Secondary="F0" Merge="Primary"/>
            <Output Channel="263" Primary="250" Secondary="F0" Merge="Primary"/>
            <Output Channel="264" Primary="249" Secondary="F0" Merge="Primary"/>
            <Output Channel="265" Primary="248" Secondary="F0" Merge="Primary"/>
            <Output Channel="266" Primary="247" Secondary="F0" Merge="Primary"/>
            <Output Channel="267" Primary="246" Secondary="F0" Merge="Primary"/>
            <Output Channel="268" Primary="245" Secondary="F0" Merge="Primary"/>
            <Output Channel="269" Primary="244" Secondary="F0" Merge="Primary"/>
            <Output Channel="270" Primary="243" Secondary="F0" Merge="Primary"/>
            <Output Channel="271" Primary="242" Secondary="F0" Merge="Primary"/>
            <Output Channel="272" Primary="241" Secondary="F0" Merge="Primary"/>
            <Output Channel="273" Primary="240" Secondary="F0" Merge="Primary"/>
            <Output Channel="274" Primary="239" Secondary="F0" Merge="Primary"/>
            <Output Channel="275" Primary="238" Secondary="F0" Merge="Primary"/>
            <Output Channel="276" Primary="237" Secondary="F0" Merge="Primary"/>
            <Output Channel="277" Primary="236" Secondary="F0" Merge="Primary"/>
            <Output Channel="278" Primary="235" Secondary="F0" Merge="Primary"/>
            <Output Channel="279" Primary="234" Secondary="F0" Merge="Primary"/>
            <Output Channel="280" Primary="233" Secondary="F0" Merge="Primary"/>
            <Output Channel="281" Primary="232" Secondary="F0" Merge="Primary"/>
            <Output Channel="282" Primary="231" Secondary="F0" Merge="Primary"/>
            <Output Channel="283" Primary="230" Secondary="F0" Merge="Primary"/>
            <Output Channel="284" Primary="229" Secondary="F0" Merge="Primary"/>
            <Output Channel="285" Primary="228" Secondary="F0" Merge="Primary"/>
            <Output Channel="286" Primary="227" Secondary="F0" Merge="Primary"/>
            <Output Channel="287" Primary="226" Secondary="F0" Merge="Primary"/>
            <Output Channel="288" Primary="225" Secondary="F0" Merge="Primary"/>
            <Output Channel="289" Primary="224" Secondary="F0" Merge="Primary"/>
            <Output Channel="290" Primary="223" Secondary="F0" Merge="Primary"/>
            <Output Channel="291" Primary="222" Secondary="F0" Merge="Primary"/>
            <Output Channel="292" Primary="221" Secondary="F0" Merge="Primary"/>
            <Output Channel="293" Primary="220" Secondary="F0" Merge="Primary"/>
            <Output Channel="294" Primary="219" Secondary="F0" Merge="Primary"/>
            <Output Channel="295" Primary="218" Secondary="F0" Merge="Primary"/>
            <Output Channel="296" Primary="217" Secondary="F0" Merge="Primary"/>
            <Output Channel="297" Primary="216" Secondary="F0" Merge="Primary"/>
            <Output Channel="298" Primary="215" Secondary="F0" Merge="Primary"/>
            <Output Channel="299" Primary="214" Secondary="F0" Merge="Primary"/>
            <Output Channel="300" Primary="213" Secondary="F0" Merge="Primary"/>
            <Output Channel="301" Primary="212" Secondary="F0" Merge="Primary"/>
            <Output Channel="302" Primary="211" Secondary="F0" Merge="Primary"/>
            <Output Channel="303" Primary="210" Secondary="F0" Merge="Primary"/>
            <Output Channel="304" Primary="209" Secondary="F0" Merge="Primary"/>
            <Output Channel="305" Primary="208" Secondary="F0" Merge="Primary"/>
            <Output Channel="306" Primary="207" Secondary="F0" Merge="Primary"/>
            <Output Channel="307" Primary="206" Secondary="F0" Merge="Primary"/>
            <Output Channel="308" Primary="205" Secondary="F0" Merge="Primary"/>
            <Output Channel="309" Primary="204" Secondary="F0" Merge="Primary"/>
            <Output Channel="310" Primary="203" Secondary="F0" Merge="Primary"/>
            <Output Channel="311" Primary="202" Secondary="F0" Merge="Primary"/>
            <Output Channel="312" Primary="201" Secondary="F0" Merge="Primary"/>
            <Output Channel="313" Primary="200" Secondary="F0" Merge="Primary"/>
            <Output Channel="314" Primary="199" Secondary="F0" Merge="Primary"/>
            <Output Channel="315" Primary="198" Secondary="F0" Merge="Primary"/>
            <Output Channel="316" Primary="197" Secondary="F0" Merge="Primary"/>
            <Output Channel="317" Primary="196" Secondary="F0" Merge="Primary"/>
            <Output Channel="318" Primary="195" Secondary="F0" Merge="Primary"/>
            <Output Channel="319" Primary="194" Secondary="F0" Merge="Primary"/>
            <Output Channel="320" Primary="193" Secondary="F0" Merge="Primary"/>
            <Output Channel="321" Primary="192" Secondary="F0" Merge="Primary"/>
            <Output Channel="322" Primary="191" Secondary="F0" Merge="Primary"/>
            <Output Channel="323" Primary="190" Secondary="F0" Merge="Primary"/>
            <Output Channel="324" Primary="189" Secondary="F0" Merge="Primary"/>
            <Output Channel="325" Primary="188" Secondary="F0" Merge="Primary"/>
            <Output Channel="326" Primary="187" Secondary="F0" Merge="Primary"/>
            <Output Channel="327" Primary="186" Secondary="F0" Merge="Primary"/>
            <Output Channel="328" Primary="185" Secondary="F0" Merge="Primary"/>
            <Output Channel="329" Primary="184" Secondary="F0" Merge="Primary"/>
            <Output Channel="330" Primary="183" Secondary="F0" Merge="Primary"/>
            <Output Channel="331" Primary="182" Secondary="F0" Merge="Primary"/>
            <Output Channel="332" Primary="181" Secondary="F0" Merge="Primary"/>
            <Output Channel="333" Primary="180" Secondary="F0" Merge="Primary"/>
            <Output Channel="334" Primary="179" Secondary="F0" Merge="Primary"/>
            <Output Channel="335" Primary="178" Secondary="F0" Merge="Primary"/>
            <Output Channel="336" Primary="177" Secondary="F0" Merge="Primary"/>
            <Output Channel="337" Primary="176" Secondary="F0" Merge="Primary"/>
            <Output Channel="338" Primary="175" Secondary="F0" Merge="Primary"/>
            <Output Channel="339" Primary="174" Secondary="F0" Merge="Primary"/>
            <Output Channel="340" Primary="173" Secondary="F0" Merge="Primary"/>
            <Output Channel="341" Primary="172" Secondary="F0" Merge="Primary"/>
            <Output Channel="342" Primary="171" Secondary="F0" Merge="Primary"/>
            <Output Channel="343" Primary="170" Secondary="F0" Merge="Primary"/>
            <Output Channel="344" Primary="169" Secondary="F0" Merge="Primary"/>
            <Output Channel="345" Primary="168" Secondary="F0" Merge="Primary"/>
            <Output Channel="346" Primary="167" Secondary="F0" Merge="Primary"/>
            <Output Channel="347" Primary="166" Secondary="F0" Merge="Primary"/>
            <Output Channel="348" Primary="165" Secondary="F0" Merge="Primary"/>
            <Output Channel="349" Primary="164" Secondary="F0" Merge="Primary"/>
            <Output Channel="350" Primary="163" Secondary="F0" Merge="Primary"/>
            <Output Channel="351" Primary="162" Secondary="F0" Merge="Primary"/>
            <Output Channel="352" Primary="161" Secondary="F0" Merge="Primary"/>
            <Output Channel="353" Primary="160" Secondary="F0" Merge="Primary"/>
            <Output Channel="354" Primary="159" Secondary="F0" Merge="Primary"/>
            <Output Channel="355" Primary="158" Secondary="F0" Merge="Primary"/>
            <Output Channel="356" Primary="157" Secondary="F0" Merge="Primary"/>
            <Output Channel="357" Primary="156" Secondary="F0" Merge="Primary"/>
            <Output Channel="358" Primary="155" Secondary="F0" Merge="Primary"/>
            <Output Channel="359" Primary="154" Secondary="F0" Merge="Primary"/>
            <Output Channel="360" Primary="153" Secondary="F0" Merge="Primary"/>
            <Output Channel="361" Primary="152" Secondary="F0" Merge="Primary"/>
            <Output Channel="362" Primary="151" Secondary="F0" Merge="Primary"/>
            <Output Channel="363" Primary="150" Secondary="F0" Merge="Primary"/>
            <Output Channel="364" Primary="149" Secondary="F0" Merge="Primary"/>
            <Output Channel="365" Primary="148" Secondary="F0" Merge="Primary"/>
            <Output Channel="366" Primary="147" Secondary="F0" Merge="Primary"/>
            <Output Channel="367" Primary="146" Secondary="F0" Merge="Primary"/>
            <Output Channel="368" Primary="145" Secondary="F0" Merge="Primary"/>
            <Output Channel="369" Primary="144" Secondary="F0" Merge="Primary"/>
            <Output Channel="370" Primary="143" Secondary="F0" Merge="Primary"/>
            <Output Channel="371" Primary="142" Secondary="F0" Merge="Primary"/>
            <Output Channel="372" Primary="141" Secondary="F0" Merge="Primary"/>
            <Output Channel="373" Primary="140" Secondary="F0" Merge="Primary"/>
            <Output Channel="374" Primary="139" Secondary="F0" Merge="Primary"/>
            <Output Channel="375" Primary="138" Secondary="F0" Merge="Primary"/>
            <Output Channel="376" Primary="137" Secondary="F0" Merge="Primary"/>
            <Output Channel="377" Primary="136" Secondary="F0" Merge="Primary"/>
            <Output Channel="378" Primary="135" Secondary="F0" Merge="Primary"/>
            <Output Channel="379" Primary="134" Secondary="F0" Merge="Primary"/>
            <Output Channel="380" Primary="133" Secondary="F0" Merge="Primary"/>
            <Output Channel="381" Primary="132" Secondary="F0" Merge="Primary"/>
            <Output Channel="382" Primary="131" Secondary="F0" Merge="Primary"/>
            <Output Channel="383" Primary="130" Secondary="F0" Merge="Primary"/>
            <Output Channel="384" Primary="129" Secondary="F0" Merge="Primary"/>
            <Output Channel="385" Primary="128" Secondary="F0" Merge="Primary"/>
            <Output Channel="386" Primary="127" Secondary="F0" Merge="Primary"/>
            <Output Channel="387" Primary="126" Secondary="F0" Merge="Primary"/>
            <Output Channel="388" Primary="125" Secondary="F0" Merge="Primary"/>
            <Output Channel="389" Primary="124" Secondary="F0" Merge="Primary"/>
            <Output Channel="390" Primary="123" Secondary="F0" Merge="Primary"/>
            <Output Channel="391" Primary="122" Secondary="F0" Merge="Primary"/>
            <Output Channel="392" Primary="121" Secondary="F0" Merge="Primary"/>
            <Output Channel="393" Primary="120" Secondary="F0" Merge="Primary"/>
            <Output Channel="394" Primary="119" Secondary="F0" Merge="Primary"/>
            <Output Channel="395" Primary="118" Secondary="F0" Merge="Primary"/>
            <Output Channel="396" Primary="117" Secondary="F0" Merge="Primary"/>
            <Output Channel="397" Primary="116" Secondary="F0" Merge="Primary"/>
            <Output Channel="398" Primary="115" Secondary="F0" Merge="Primary"/>
            <Output Channel="399" Primary="114" Secondary="F0" Merge="Primary"/>
            <Output Channel="400" Primary="113" Secondary="F0" Merge="Primary"/>
            <Output Channel="401" Primary="112" Secondary="F0" Merge="Primary"/>
            <Output Channel="402" Primary="111" Secondary="F0" Merge="Primary"/>
            <Output Channel="403" Primary="110" Secondary="F0" Merge="Primary"/>
            <Output Channel="404" Primary="109" Secondary="F0" Merge="Primary"/>
            <Output Channel="405" Primary="108" Secondary="F0" Merge="Primary"/>
            <Output Channel="406" Primary="107" Secondary="F0" Merge="Primary"/>
            <Output Channel="407" Primary="106" Secondary="F0" Merge="Primary"/>
            <Output Channel="408" Primary="105" Secondary="F0" Merge="Primary"/>
            <Output Channel="409" Primary="104" Secondary="F0" Merge="Primary"/>
            <Output Channel="410" Primary="103" Secondary="F0" Merge="Primary"/>
            <Output Channel="411" Primary="102" Secondary="F0" Merge="Primary"/>
            <Output Channel="412" Primary="101" Secondary="F0" Merge="Primary"/>
            <Output Channel="413" Primary="100" Secondary="F0" Merge="Primary"/>
            <Output Channel="414" Primary="99" Secondary="F0" Merge="Primary"/>
            <Output Channel="415" Primary="98" Secondary="F0" Merge="Primary"/>
            <Output Channel="416" Primary="97" Secondary="F0" Merge="Primary"/>
            <Output Channel="417" Primary="96" Secondary="F0" Merge="Primary"/>
            <Output Channel="418" Primary="95" Secondary="F0" Merge="Primary"/>
            <Output Channel="419" Primary="94" Secondary="F0" Merge="Primary"/>
            <Output Channel="420" Primary="93" Secondary="F0" Merge="Primary"/>
            <Output Channel="421" Primary="92" Secondary="F0" Merge="Primary"/>
            <Output Channel="422" Primary="91" Secondary="F0" Merge="Primary"/>
            <Output Channel="423" Primary="90" Secondary="F0" Merge="Primary"/>
            <Output Channel="424" Primary="89" Secondary="F0" Merge="Primary"/>
            <Output Channel="425" Primary="88" Secondary="F0" Merge="Primary"/>
            <Output Channel="426" Primary="87" Secondary="F0" Merge="Primary"/>
            <Output Channel="427" Primary="86" Secondary="F0" Merge="Primary"/>
            <Output Channel="428" Primary="85" Secondary="F0" Merge="Primary"/>
            <Output Channel="429" Primary="84" Secondary="F0" Merge="Primary"/>
            <Output Channel="430" Primary="83" Secondary="F0" Merge="Primary"/>
            <Output Channel="431" Primary="82" Secondary="F0" Merge="Primary"/>
            <Output Channel="432" Primary="81" Secondary="F0" Merge="Primary"/>
            <Output Channel="433" Primary="80" Secondary="F0" Merge="Primary"/>
            <Output Channel="434" Primary="79" Secondary="F0" Merge="Primary"/>
            <Output Channel="435" Primary="78" Secondary="F0" Merge="Primary"/>
            <Output Channel="436" Primary="77" Secondary="F0" Merge="Primary"/>
            <Output Channel="437" Primary="76" Secondary="F0" Merge="Primary"/>
            <Output Channel="438" Primary="75" Secondary="F0" Merge="Primary"/>
            <Output Channel="439" Primary="74" Secondary="F0" Merge="Primary"/>
            <Output Channel="440" Primary="73" Secondary="F0" Merge="Primary"/>
            <Output Channel="441" Primary="72" Secondary="F0" Merge="Primary"/>
            <Output Channel="442" Primary="71" Secondary="F0" Merge="Primary"/>
            <Output Channel="443" Primary="70" Secondary="F0" Merge="Primary"/>
            <Output Channel="444" Primary="69" Secondary="F0" Merge="Primary"/>
            <Output Channel="445" Primary="68" Secondary="F0" Merge="Primary"/>
            <Output Channel="446" Primary="67" Secondary="F0" Merge="Primary"/>
            <Output Channel="447" Primary="66" Secondary="F0" Merge="Primary"/>
            <Output Channel="448" Primary="65" Secondary="F0" Merge="Primary"/>
            <Output Channel="449" Primary="64" Secondary="F0" Merge="Primary"/>
            <Output Channel="450" Primary="63" Secondary="F0" Merge="Primary"/>
            <Output Channel="451" Primary="62" Secondary="F0" Merge="Primary"/>
            <Output Channel="452" Primary="61" Secondary="F0" Merge="Primary"/>
            <Output Channel="453" Primary="60" Secondary="F0" Merge="Primary"/>
            <Output Channel="454" Primary="59" Secondary="F0" Merge="Primary"/>
            <Output Channel="455" Primary="58" Secondary="F0" Merge="Primary"/>
            <Output Channel="456" Primary="57" Secondary="F0" Merge="Primary"/>
            <Output Channel="457" Primary="56" Secondary="F0" Merge="Primary"/>
            <Output Channel="458" Primary="55" Secondary="F0" Merge="Primary"/>
            <Output Channel="459" Primary="54" Secondary="F0" Merge="Primary"/>
            <Output Channel="460" Primary="53" Secondary="F0" Merge="Primary"/>
            <Output Channel="461" Primary="52" Secondary="F0" Merge="Primary"/>
            <Output Channel="462" Primary="51" Secondary="F0" Merge="Primary"/>
            <Output Channel="463" Primary="50" Secondary="F0" Merge="Primary"/>
            <Output Channel="464" Primary="49" Secondary="F0" Merge="Primary"/>
            <Output Channel="465" Primary="48" Secondary="F0" Merge="Primary"/>
            <Output Channel="466" Primary="47" Secondary="F0" Merge="Primary"/>
            <Output Channel="467" Primary="46" Secondary="F0" Merge="Primary"/>
            <Output Channel="468" Primary="45" Secondary="F0" Merge="Primary"/>
            <Output Channel="469" Primary="44" Secondary="F0" Merge="Primary"/>
            <Output Channel="470" Primary="43" Secondary="F0" Merge="Primary"/>
            <Output Channel="471" Primary="42" Secondary="F0" Merge="Primary"/>
            <Output Channel="472" Primary="41" Secondary="F0" Merge="Primary"/>
            <Output Channel="473" Primary="40" Secondary="F0" Merge="Primary"/>
            <Output Channel="474" Primary="39" Secondary="F0" Merge="Primary"/>
            <Output Channel="475" Primary="38" Secondary="F0" Merge="Primary"/>
            <Output Channel="476" Primary="37" Secondary="F0" Merge="Primary"/>
            <Output Channel="477" Primary="36" Secondary="F0" Merge="Primary"/>
            <Output Channel="478" Primary="35" Secondary="F0" Merge="Primary"/>
            <Output Channel="479" Primary="34" Secondary="F0" Merge="Primary"/>
            <Output Channel="480" Primary="33" Secondary="F0" Merge="Primary"/>
            <Output Channel="481" Primary="32" Secondary="F0" Merge="Primary"/>
            <Output Channel="482" Primary="31" Secondary="F0" Merge="Primary"/>
            <Output Channel="483" Primary="30" Secondary="F0" Merge="Primary"/>
            <Output Channel="484" Primary="29" Secondary="F0" Merge="Primary"/>
            <Output Channel="485" Primary="28" Secondary="F0" Merge="Primary"/>
            <Output Channel="486" Primary="27" Secondary="F0" Merge="Primary"/>
            <Output Channel="487" Primary="26" Secondary="F0" Merge="Primary"/>
            <Output Channel="488" Primary="25" Secondary="F0" Merge="Primary"/>
            <Output Channel="489" Primary="24" Secondary="F0" Merge="Primary"/>
            <Output Channel="490" Primary="23" Secondary="F0" Merge="Primary"/>
            <Output Channel="491" Primary="22" Secondary="F0" Merge="Primary"/>
            <Output Channel="492" Primary="21" Secondary="F0" Merge="Primary"/>
            <Output Channel="493" Primary="20" Secondary="F0" Merge="Primary"/>
            <Output Channel="494" Primary="19" Secondary="F0" Merge="Primary"/>
            <Output Channel="495" Primary="18" Secondary="F0" Merge="Primary"/>
            <Output Channel="496" Primary="17" Secondary="F0" Merge="Primary"/>
            <Output Channel="497" Primary="16" Secondary="F0" Merge="Primary"/>
            <Output Channel="498" Primary="15" Secondary="F0" Merge="Primary"/>
            <Output Channel="499" Primary="14" Secondary="F0" Merge="Primary"/>
            <Output Channel="500" Primary="13" Secondary="F0" Merge="Primary"/>
            <Output Channel="501" Primary="12" Secondary="F0" Merge="Primary"/>
            <Output Channel="502" Primary="11" Secondary="F0" Merge="Primary"/>
            <Output Channel="503" Primary="10" Secondary="F0" Merge="Primary"/>
            <Output Channel="504" Primary="9" Secondary="F0" Merge="Primary"/>
            <Output Channel="505" Primary="8" Secondary="F0" Merge="Primary"/>
            <Output Channel="506" Primary="7" Secondary="F0" Merge="Primary"/>
            <Output Channel="507" Primary="6" Secondary="F0" Merge="Primary"/>
            <Output Channel="508" Primary="5" Secondary="F0" Merge="Primary"/>
            <Output Channel="509" Primary="4" Secondary="F0" Merge="Primary"/>
            <Output Channel="510" Primary="3" Secondary="F0" Merge="Primary"/>
            <Output Channel="511" Primary="2" Secondary="F0" Merge="Primary"/>
            <Output Channel="512" Primary="1" Secondary="F0" Merge="Primary"/>
          </Channel_Settings>
        </Port_1>
      </Port>
    </NetworkItem>
    <NetworkItem>
      <Generic Name="ZYR Korvid Cueva" IP_Address="10.0.0.2" Description="Network Item" Item_Type="ZYR Korvid Cuevault Korvid" Note=""/>
      <Plan_view Color="(34,34,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
      <Node_Information Lock="False" Node_Generation="3" Backlight="0"/>
      <Port>
        <Output_2 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="1" UniverseType="Art-Net"/>
        </Output_2>
        <Output_1 Type="Output" Mode="Single" RDM="1">
          <Primary UniverseID="7" UniverseType="sACN"/>
        </Output_1>
        <Input_2 Mode="Normal">
          <Universe UniverseID="1" UniverseType="Art-Net"/>
        </Input_2>
        <Input_1 Mode="Normal">
          <Universe UniverseID="7" UniverseType="sACN" UniversePriority="100"/>
        </Input_1>
      </Port>
    </NetworkItem>
    <NetworkItem>
      <Generic Name="Art-Net device 0" IP_Address="10.0.1.20" Description="Network Item" Item_Type="Unknown" Note=""/>
      <Plan_view Color="(150,150,150)">
        <Position x="0.00" y="0.00"/>
      </Plan_view>
    </NetworkItem>
  </NetworkItems>
  <UsedFixtures/>
  <Fixtures/>
  <Groups/>
  <Scenes/>
  <DrawObjects/>
  <Tools/>
  <Layouts/>
  <CurrentLayout>
    <Layout>
      <Generic Name="Current" Description="Layout" Shortcut="0"/>
      <TabbedPanel>
        <AuiInfo Name="0" SelectedTab="3" FlexTab="-1" Floating="0" DisplayNr="0" PositionX="200" PositionY="150" SizeX="1200" SizeY="700"/>
        <Tabs>
          <TabInfo Name="Plan View" Filter="" Type="krFilterCanvas" PositionX="0.00" PositionY="0.00" Zoom="1.00" GridSize="50.00" Options="381"/>
          <TabInfo Name="Fixtures" Filter="GenericDescription==Fixture" Type="krFilterList">
            <Column Name="Patch" Size="110"/>
            <Column Name="Status" Size="114"/>
            <Column Name="RDM UID" Size="139"/>
            <Column Name="Mode" Size="111"/>
            <Column Name="Type" Size="103"/>
            <Column Name="Manufacturer" Size="167"/>
            <Column Name="Info" Size="97"/>
            <Column Name="Note" Size="105"/>
            <Column Name="Location" Size="131"/>
            <Column Name="Name" Size="111"/>
            <Column Name="ID" Size="86"/>
          </TabInfo>
          <TabInfo Name="Universes" Filter="GenericDescription==Universe" Type="krFilterList">
            <Column Name="Info" Size="97"/>
            <Column Name="Sender" Size="119"/>
            <Column Name="Location" Size="131"/>
            <Column Name="Universe Type" Size="169"/>
            <Column Name="Name" Size="111"/>
            <Column Name="ID" Size="86"/>
          </TabInfo>
          <TabInfo Name="Network Items" Filter="GenericDescription==Network Item" Type="krFilterList">
            <Column Name="Note" Size="105"/>
            <Column Name="Item Type" Size="138"/>
            <Column Name="IP Address" Size="143"/>
            <Column Name="Name" Size="111"/>
            <Column Name="ID" Size="86"/>
          </TabInfo>
        </Tabs>
      </TabbedPanel>
      <Perspective Info="layout2|name=0;caption=;state=2044;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=150;besth=50;minw=150;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=Resource Tree;caption=Resource Tree;state=2099196;dir=4;layer=0;row=1;pos=0;prop=100000;bestw=250;besth=50;minw=250;minh=50;maxw=-1;maxh=-1;floatx=283;floaty=82;floatw=500;floath=300|name=ControlPanel;caption=Control;state=2099196;dir=2;layer=1;row=0;pos=2;prop=117019;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=500;floath=300|name=PropertyGrid;caption=Properties;state=2115580;dir=2;layer=1;row=0;pos=1;prop=112098;bestw=300;besth=60;minw=150;minh=150;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=300;floath=300|name=ToolBar;caption=ToolBar;state=2099196;dir=2;layer=1;row=0;pos=0;prop=70883;bestw=70;besth=80;minw=15;minh=80;maxw=70;maxh=80;floatx=921;floaty=132;floatw=200;floath=80|name=Log;caption=Log;state=2099196;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|name=Chat;caption=Chat;state=2099198;dir=3;layer=0;row=0;pos=1;prop=100000;bestw=80;besth=80;minw=80;minh=80;maxw=80;maxh=80;floatx=-1;floaty=-1;floatw=200;floath=80|dock_size(5,0,0)=152|dock_size(2,1,0)=400|dock_size(3,0,0)=112|dock_size(4,0,1)=252|"/>
    </Layout>
  </CurrentLayout>
  <VLANs>
    <VLAN>
      <Generic VLAN="20" Name="FOH" Description="VLAN" Color="(0,0,109)"/>
    </VLAN>
  </VLANs>
  <PSNTrackers/>
</Korvid>
